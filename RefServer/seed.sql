-- Demo data of the reference server. Later features add their tables and rows
-- below; the script runs once, when the data file is new.

CREATE TABLE school (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    logo TEXT NOT NULL DEFAULT '',
    descp_url TEXT NOT NULL DEFAULT '',
    bus_url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE notice (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES school(id),
    title TEXT NOT NULL,
    content TEXT NOT NULL DEFAULT '',
    pic1 TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL,
    publisher TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE banner (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES school(id),
    title TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE home_column (
    menu_id INTEGER PRIMARY KEY,
    menu_title TEXT NOT NULL,
    menu_imageName TEXT NOT NULL,
    sort INTEGER NOT NULL
);

-- What the statistics collector received: the "table" and the whole "params" JSON.
CREATE TABLE gathered (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    table_name TEXT NOT NULL,
    params TEXT NOT NULL
);

INSERT INTO school (id, name, logo, descp_url, bus_url) VALUES
    (1, '维尔莫拉示范大学', 'apps/demo/logo_school1.png', 'apps/demo/school1.html', 'apps/demo/bus1.html'),
    (2, 'Velmora Demo University', 'apps/demo/logo_school2.png', 'apps/demo/school2.html', 'apps/demo/bus2.html');

INSERT INTO notice (id, school_id, title, content, pic1, create_time, publisher, url) VALUES
    (1, 1, '关于2015年暑假放假安排的通知', '各学院：根据校历，暑假自7月11日起至8月30日止。', 'apps/demo/notice1.png', '2015-07-06 10:20:00', '校长办公室', 'apps/demo/notice1.html'),
    (2, 1, '图书馆开放时间调整', '考试周期间图书馆延长开放至23:00。', 'apps/demo/notice2.png', '2015-07-05 08:00:00', '图书馆', 'apps/demo/notice2.html'),
    (3, 1, '校园WiFi升级公告', '本周六凌晨2:00至6:00校园无线网络升级，届时暂停服务。', '', '2015-07-01 16:45:30', '网络中心', 'apps/demo/notice3.html'),
    (4, 2, 'Welcome week', 'Freshmen welcome week starts on 1 September.', 'apps/demo/notice4.png', '2015-06-28 09:00:00', 'Student Office', 'apps/demo/notice4.html');

INSERT INTO banner (id, school_id, title, pic, url) VALUES
    (1, 1, '迎新季', 'apps/demo/banner1.png', 'apps/demo/banner1.html'),
    (2, 1, '社团招新', 'apps/demo/banner2.png', 'apps/demo/banner2.html'),
    (3, 1, '校园歌手大赛', 'apps/demo/banner3.png', 'apps/demo/banner3.html'),
    (4, 2, 'Open day', 'apps/demo/banner4.png', 'apps/demo/banner4.html');

INSERT INTO home_column (menu_id, menu_title, menu_imageName, sort) VALUES
    (1, '校园资讯', 'home_news', 1),
    (2, '应用推荐', 'home_app', 2),
    (3, '活动', 'home_activity', 3),
    (4, '迷你厅', 'home_minit', 4),
    (5, '校园WiFi', 'home_wifi', 5),
    (6, '零食铺', 'home_snack', 6),
    (7, '迎新', 'home_welcome', 7),
    (8, '社团', 'home_club', 8),
    (9, '优惠', 'home_discount', 9),
    (10, '音乐', 'home_music', 10),
    (11, '一卡通', 'home_card', 11),
    (12, '学霸', 'home_study', 12),
    (13, '更多', 'home_more', 13);

-- Activities: type 1 the youth-brand channel (every school), type 2 a school's
-- campus. "url" is a path on the API server; "praise" may be NULL.
CREATE TABLE activity (
    id INTEGER PRIMARY KEY,
    type INTEGER NOT NULL,
    school_id INTEGER,
    title TEXT NOT NULL,
    pic TEXT NOT NULL DEFAULT '',
    url TEXT,
    create_time TEXT NOT NULL,
    end_time TEXT NOT NULL,
    praise INTEGER,
    is_hot INTEGER NOT NULL DEFAULT 0,
    is_new INTEGER NOT NULL DEFAULT 0,
    login_type INTEGER NOT NULL DEFAULT 0
);

-- One like per activity and student.
CREATE TABLE activity_praise (
    huodong_id INTEGER NOT NULL,
    student_id TEXT NOT NULL,
    PRIMARY KEY (huodong_id, student_id)
);

INSERT INTO activity (id, type, school_id, title, pic, url, create_time, end_time, praise, is_hot, is_new, login_type) VALUES
    (1, 1, NULL, 'Zintari 校园歌手大赛', 'apps/demo/huodong1.png', 'apps/huodong/signed', '2015-06-01 08:00:00', '2015-07-31 22:00:00', 12, 1, 0, 0),
    (2, 1, NULL, 'Zintari 流量免费领', 'apps/demo/huodong2.png', 'apps/huodong/open', '2015-06-15 09:00:00', '2015-08-15 18:00:00', 5, 0, 1, 1),
    (3, 1, NULL, 'Zintari 暑期旅行季', 'apps/demo/huodong3.png', 'apps/huodong/signed?from=zintari', '2015-07-01 10:00:00', '2015-08-31 23:59:59', NULL, 1, 1, 0),
    (4, 1, NULL, 'Zintari 新生礼包', 'apps/demo/huodong4.png', 'apps/huodong/open?gift=freshmen', '2015-07-05 00:00:00', '2015-09-30 00:00:00', 0, 0, 0, 1),
    (5, 2, 1, '社团文化节', 'apps/demo/huodong5.png', 'apps/huodong/signed', '2015-05-20 08:30:00', '2015-06-20 17:00:00', 8, 0, 1, 0),
    (6, 2, 1, '毕业晚会', 'apps/demo/huodong6.png', 'apps/huodong/open', '2015-06-25 19:00:00', '2015-06-25 22:00:00', 30, 1, 0, 1),
    (7, 2, 2, 'Open day tour', 'apps/demo/huodong7.png', 'apps/huodong/signed?tour=1', '2015-07-10 09:00:00', '2015-07-10 12:00:00', NULL, 0, 0, 0);
