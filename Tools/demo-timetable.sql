-- The demo student's timetable: a few courses over teaching weeks 1 to 16,
-- one row per week as the app stores them. Tools/run-demo loads it into
-- Documents/voice.sqlite when the data folder has none yet.
CREATE TABLE Curriculum (cId INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, week VARCHAR(50),day VARCHAR(50),curriculumName VARCHAR(50), joint VARCHAR(50), weekDay VARCHAR(50), weekCount VARCHAR(128),timetext VARCHAR(50), location VARCHAR(50), color VARCHAR(50));

WITH RECURSIVE weeks(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM weeks WHERE n < 16)
INSERT INTO Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location, color)
SELECT CAST(n AS TEXT), '1', '高等数学', '1,2', '1', '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16', '8时 0分', '教学楼 A-101', '#4FACFA'
FROM weeks;

WITH RECURSIVE weeks(n) AS (SELECT 1 UNION ALL SELECT n + 2 FROM weeks WHERE n < 15)
INSERT INTO Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location, color)
SELECT CAST(n AS TEXT), '3', '大学英语', '3,4', '3', '1,3,5,7,9,11,13,15', '10时 0分', '外语楼 204', '#AE1415'
FROM weeks;

WITH RECURSIVE weeks(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM weeks WHERE n < 16)
INSERT INTO Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location, color)
SELECT CAST(n AS TEXT), '11', '天文观测', '11,12', '7', '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16', '19时 30分', '天文台', NULL
FROM weeks;

WITH RECURSIVE weeks(n) AS (SELECT 2 UNION ALL SELECT n + 2 FROM weeks WHERE n < 16)
INSERT INTO Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location, color)
SELECT CAST(n AS TEXT), '5', '程序设计', '5,6,7', '4', '2,4,6,8,10,12,14,16', '14时 0分', '计算机楼 3-12', '6D6DBC'
FROM weeks;
