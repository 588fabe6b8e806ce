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
-- App recommendations: the banner of promotions and the app lists. "list" names
-- the list an app appears in (good, isp, clazz2, hot, or clazz with its
-- clazz_id); "hot_json" holds the rating as the server answers it (a number,
-- numeric text or null).
CREATE TABLE app_ad (
    id INTEGER PRIMARY KEY,
    pic TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE app_item (
    id INTEGER PRIMARY KEY,
    list TEXT NOT NULL,
    clazz_id INTEGER,
    name TEXT NOT NULL,
    logo TEXT NOT NULL DEFAULT '',
    hot_json TEXT NOT NULL DEFAULT 'null',
    appid TEXT NOT NULL
);

INSERT INTO app_ad (id, pic, url) VALUES
    (1, 'apps/demo/appad1.png', 'apps/demo/appad1.html'),
    (2, 'apps/demo/appad2.png', 'apps/demo/appad2.html'),
    (3, 'apps/demo/appad3.png', 'apps/demo/appad3.html');

INSERT INTO app_item (id, list, clazz_id, name, logo, hot_json, appid) VALUES
    (101, 'good', NULL, '课程表助手', 'apps/demo/app101.png', '5', '900000101'),
    (102, 'good', NULL, '校园地图', 'apps/demo/app102.png', '3.5', '900000102'),
    (103, 'good', NULL, '英语单词卡', 'apps/demo/app103.png', '2.5', '900000103'),
    (104, 'good', NULL, '图书馆借阅', 'apps/demo/app104.png', '"4"', '900000104'),
    (105, 'good', NULL, '记账本', 'apps/demo/app105.png', '0', '900000105'),
    (106, 'good', NULL, '番茄专注', 'apps/demo/app106.png', 'null', '900000106'),
    (107, 'good', NULL, '天气小屋', 'apps/demo/app107.png', '4.5', '900000107'),
    (108, 'good', NULL, '校园跑步', 'apps/demo/app108.png', '3', '900000108'),
    (109, 'good', NULL, '笔记云', 'apps/demo/app109.png', '4', '900000109'),
    (110, 'good', NULL, '扫描全能', 'apps/demo/app110.png', '1.5', '900000110'),
    (201, 'isp', NULL, '掌上营业厅', 'apps/demo/app201.png', '3.5', '900000201'),
    (202, 'isp', NULL, '流量查询', 'apps/demo/app202.png', '2.5', '900000202'),
    (203, 'isp', NULL, '校园宽带', 'apps/demo/app203.png', '5', '900000203'),
    (204, 'isp', NULL, '话费充值', 'apps/demo/app204.png', '"3"', '900000204'),
    (205, 'isp', NULL, '网络测速', 'apps/demo/app205.png', '0', '900000205'),
    (206, 'isp', NULL, '无线助手', 'apps/demo/app206.png', 'null', '900000206'),
    (207, 'isp', NULL, '云盘存储', 'apps/demo/app207.png', '4', '900000207'),
    (208, 'isp', NULL, '号码管家', 'apps/demo/app208.png', '1', '900000208'),
    (301, 'clazz2', NULL, '照片美化', 'apps/demo/app301.png', '4.5', '900000301'),
    (302, 'clazz2', NULL, '音乐播放器', 'apps/demo/app302.png', '3.5', '900000302'),
    (303, 'clazz2', NULL, '视频剪辑', 'apps/demo/app303.png', '2.5', '900000303'),
    (304, 'clazz2', NULL, '电子书城', 'apps/demo/app304.png', '5', '900000304'),
    (305, 'clazz2', NULL, '口袋词典', 'apps/demo/app305.png', '"2"', '900000305'),
    (306, 'clazz2', NULL, '闹钟日历', 'apps/demo/app306.png', '0', '900000306'),
    (307, 'clazz2', NULL, '健身计划', 'apps/demo/app307.png', 'null', '900000307'),
    (308, 'clazz2', NULL, '外卖点餐', 'apps/demo/app308.png', '4', '900000308'),
    (309, 'clazz2', NULL, '二手书市', 'apps/demo/app309.png', '3', '900000309'),
    (401, 'hot', NULL, '校园社交', 'apps/demo/app401.png', '5', '900000401'),
    (402, 'hot', NULL, '考研倒计时', 'apps/demo/app402.png', '4.5', '900000402'),
    (403, 'hot', NULL, '兼职小帮手', 'apps/demo/app403.png', '3.5', '900000403'),
    (404, 'hot', NULL, '拼车出行', 'apps/demo/app404.png', '2.5', '900000404'),
    (405, 'hot', NULL, '食堂点评', 'apps/demo/app405.png', '"5"', '900000405'),
    (406, 'hot', NULL, '快递查询', 'apps/demo/app406.png', '0', '900000406'),
    (407, 'hot', NULL, '失物招领', 'apps/demo/app407.png', 'null', '900000407'),
    (408, 'hot', NULL, '四六级真题', 'apps/demo/app408.png', '4', '900000408'),
    (409, 'hot', NULL, '自习室预约', 'apps/demo/app409.png', '3', '900000409'),
    (410, 'hot', NULL, '社团活动', 'apps/demo/app410.png', '2', '900000410'),
    (411, 'hot', NULL, '校园电台', 'apps/demo/app411.png', '1.5', '900000411');

-- Category 11 (安全软件) holds 25 apps, enough for three pages; the other categories a few.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
INSERT INTO app_item (id, list, clazz_id, name, logo, hot_json, appid)
    SELECT 1100 + i, 'clazz', 11, '安全卫士 ' || i, 'apps/demo/app' || (1100 + i) || '.png',
           CASE i % 6 WHEN 0 THEN '0' WHEN 1 THEN '2.5' WHEN 2 THEN '3.5' WHEN 3 THEN '5' WHEN 4 THEN '"4"' ELSE 'null' END,
           CAST(910001100 + i AS TEXT)
    FROM n;

INSERT INTO app_item (id, list, clazz_id, name, logo, hot_json, appid) VALUES
    (1201, 'clazz', 12, '同学圈', 'apps/demo/app1201.png', '4', '900001201'),
    (1202, 'clazz', 12, '班级群聊', 'apps/demo/app1202.png', '3.5', '900001202'),
    (1301, 'clazz', 13, '比价助手', 'apps/demo/app1301.png', '3', '900001301'),
    (1302, 'clazz', 13, '优惠券夹', 'apps/demo/app1302.png', '2.5', '900001302'),
    (1401, 'clazz', 14, '清理大师', 'apps/demo/app1401.png', '4.5', '900001401'),
    (1402, 'clazz', 14, '电量管家', 'apps/demo/app1402.png', '5', '900001402');

-- Clubs: school 1 has eight, school 2 three; the demo student (1024) is a
-- member of clubs 1 and 4, waits for approval in club 2 and is not in club 3.
-- Joining club 6 needs approval. The banner belongs to the clubs home; the hot names feed the
-- club search's pad. Posts, likes and replies are for the club page.
CREATE TABLE club (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES school(id),
    name TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '',
    descriptions TEXT NOT NULL DEFAULT '',
    hot INTEGER NOT NULL DEFAULT 0,
    approval INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE club_member (
    club_id INTEGER NOT NULL REFERENCES club(id),
    student_id TEXT NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY (club_id, student_id)
);

CREATE TABLE club_banner (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES school(id),
    pic TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);

CREATE TABLE club_hot_name (
    rank INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);

CREATE TABLE club_post (
    id INTEGER PRIMARY KEY,
    club_id INTEGER NOT NULL REFERENCES club(id),
    title TEXT NOT NULL,
    content TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL,
    user_head TEXT NOT NULL DEFAULT '',
    user_name TEXT NOT NULL DEFAULT '',
    pic1 TEXT NOT NULL DEFAULT '',
    praise INTEGER NOT NULL DEFAULT 0,
    reply_count INTEGER NOT NULL DEFAULT 0,
    stick INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE club_post_praise (
    post_bar_id INTEGER NOT NULL,
    student_id TEXT NOT NULL,
    PRIMARY KEY (post_bar_id, student_id)
);

CREATE TABLE club_reply (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    post_bar_id INTEGER NOT NULL,
    student_id TEXT NOT NULL,
    message TEXT NOT NULL,
    student_name TEXT NOT NULL,
    student_head TEXT NOT NULL,
    pic TEXT NOT NULL,
    record TEXT NOT NULL,
    create_time TEXT NOT NULL
);

INSERT INTO club (id, school_id, name, icon, descriptions, hot) VALUES
    (1, 1, '吉他社', 'apps/demo/club1.png', '以琴会友，每周三晚排练', 90),
    (2, 1, '摄影协会', 'apps/demo/club2.png', '用镜头记录校园', 85),
    (3, 1, '篮球社', 'apps/demo/club3.png', '每天下午五点篮球场见', 95),
    (4, 1, '动漫社', 'apps/demo/club4.png', '二次元同好会', 70),
    (5, 1, '街舞社', 'apps/demo/club5.png', 'Breaking、Popping、Locking', 60),
    (6, 1, '辩论队', 'apps/demo/club6.png', '理性思辨，以辩会友', 50),
    (7, 1, '志愿者协会', 'apps/demo/club7.png', '奉献、友爱、互助、进步', 80),
    (8, 1, '天文社', 'apps/demo/club8.png', '一起仰望星空', 40),
    (9, 2, 'Chess Club', 'apps/demo/club9.png', 'Weekly games and tournaments', 30),
    (10, 2, 'Drama Society', 'apps/demo/club10.png', 'Two plays a term', 20),
    (11, 2, 'Hiking Club', 'apps/demo/club11.png', 'Out every Saturday', 10);

UPDATE club SET approval = 1 WHERE id = 6;

INSERT INTO club_member (club_id, student_id, state) VALUES
    (1, '1024', 1),
    (4, '1024', 1),
    (2, '1024', 3),
    (1, '1025', 1),
    (3, '1025', 1);

INSERT INTO club_banner (id, school_id, pic, url) VALUES
    (1, 1, 'apps/demo/club_banner1.png', 'apps/demo/club_banner1.html'),
    (2, 1, 'apps/demo/club_banner2.png', 'apps/demo/club_banner2.html'),
    (3, 1, 'apps/demo/club_banner3.png', 'apps/demo/club_banner3.html');

INSERT INTO club_hot_name (rank, name) VALUES
    (1, '吉他社'), (2, '摄影协会'), (3, '篮球社'), (4, '动漫社'), (5, '街舞社'), (6, '辩论队'),
    (7, '志愿者协会'), (8, '天文社'), (9, '话剧社'), (10, '羽毛球协会'), (11, '书法社'), (12, '机器人协会');

INSERT INTO club_post (id, club_id, title, content, create_time, user_head, user_name, pic1, praise, reply_count, stick) VALUES
    (1, 1, '本周排练通知', '周三晚七点，活动中心302。', '2015-07-06 10:00:00', 'apps/demo/avatar1.png', '社长', '', 3, 1, 2),
    (2, 1, '社团章程', '请新成员阅读社团章程。', '2015-07-01 09:00:00', 'apps/demo/avatar1.png', '社长', '', 1, 0, 2),
    (3, 1, '新人吉他教学', '从零开始学吉他，欢迎新同学。', '2015-07-05 20:15:00', 'apps/demo/avatar2.png', '李明', '', 5, 2, 0),
    (4, 1, '排练照片', '上周排练的一张合影。', '2015-07-05 18:00:00', 'apps/demo/avatar3.png', '王芳', 'apps/demo/post1.png', 2, 0, 0),
    (5, 1, '音乐节现场', '三张现场照片。', '2015-07-04 21:30:00', 'apps/demo/avatar4.png', '张伟', 'apps/demo/post1.png,apps/demo/post2.png,apps/demo/post3.png', 7, 1, 0),
    (6, 1, '琴房一览', '五张琴房的照片。', '2015-07-03 16:00:00', 'apps/demo/avatar5.png', '刘洋', 'apps/demo/post1.png,apps/demo/post2.png,apps/demo/post3.png,apps/demo/post4.png,apps/demo/post5.png', 4, 0, 0),
    (7, 1, '求购二手吉他', '预算五百元左右。', '2015-07-02 12:00:00', 'apps/demo/avatar6.png', '陈静', '', 0, 0, 0),
    (8, 1, '周末演出', '周六晚在学生活动中心演出。', '2015-07-01 19:00:00', 'apps/demo/avatar2.png', '李明', '', 8, 3, 0),
    (9, 3, '周末友谊赛', '周六上午九点，东区篮球场。', '2015-07-04 18:30:00', 'apps/demo/avatar7.png', '王强', '', 8, 0, 0);

INSERT INTO club_reply (post_bar_id, student_id, message, student_name, student_head, pic, record, create_time) VALUES
    (3, '1025', '<b>太棒了</b>，我也想学！', '王芳', 'apps/demo/avatar3.png', '', '', '2015-07-05 21:00:00'),
    (3, '1026', '周三见<script>alert(1)</script><img src="apps/demo/tracker.png">', '张伟', 'apps/demo/avatar4.png', 'apps/demo/post1.png', '', '2015-07-05 22:10:00'),
    (5, '1025', '现场<i>太燃</i>了 &amp; 好听', '王芳', 'apps/demo/avatar3.png', 'apps/demo/post2.png,apps/demo/post3.png', '', '2015-07-05 08:00:00');
-- The flea market: items offered by the students of a school. "pic" is a
-- path on the API server, a full address (an uploaded picture) or NULL.
CREATE TABLE market_item (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    school_id TEXT NOT NULL,
    student_id TEXT NOT NULL,
    name TEXT NOT NULL,
    old TEXT NOT NULL DEFAULT '',
    clazz TEXT NOT NULL,
    bz TEXT NOT NULL DEFAULT '',
    pic TEXT,
    price TEXT NOT NULL,
    student_mobile TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL
);

INSERT INTO market_item (id, school_id, student_id, name, old, clazz, bz, pic, price, student_mobile, create_time) VALUES
    (1, 1, '2002', '高等数学（第七版）上册', '2', 'book', '九成新，校内自提。', 'apps/demo/market1.png', '12', '13700137002', '2015-07-01 09:13:00'),
    (2, 1, '2003', '线性代数辅导书', '3', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market2.png', '19', '13600136003', '2015-07-01 10:26:00'),
    (3, 1, '1024', '大学英语四级真题', '4', 'book', '九成新，校内自提。', 'apps/demo/market3.png', '26', '13800138000', '2015-07-02 11:39:00'),
    (4, 1, '2002', 'C程序设计语言', '5', 'book', '价格可小刀，欢迎联系。', NULL, '33', '13700137002', '2015-07-02 12:52:00'),
    (5, 1, '2003', '数据结构（C语言版）', '6', 'book', '九成新，校内自提。', 'apps/demo/market5.png', '40', '13600136003', '2015-07-02 13:05:00'),
    (6, 1, '2001', '概率论与数理统计', '7', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market6.png', '47', '13900139001', '2015-07-03 14:18:00'),
    (7, 1, '2002', '大学物理学', '1', 'book', '九成新，校内自提。', 'apps/demo/market7.png', '54', '13700137002', '2015-07-03 15:31:00'),
    (8, 1, '2003', '考研英语词汇', '2', 'book', '价格可小刀，欢迎联系。', NULL, '61', '13600136003', '2015-07-03 16:44:00'),
    (9, 1, '2001', '马克思主义基本原理', '3', 'book', '九成新，校内自提。', 'apps/demo/market9.png', '68', '13900139001', '2015-07-04 17:57:00'),
    (10, 1, '2002', '唐诗三百首', '4', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market10.png', '75', '13700137002', '2015-07-04 18:10:00'),
    (11, 1, '2003', '三体 全三册', '5', 'book', '九成新，校内自提。', 'apps/demo/market11.png', '82', '13600136003', '2015-07-04 19:23:00'),
    (12, 1, '1024', '平凡的世界', '6', 'book', '价格可小刀，欢迎联系。', NULL, '89', '13800138000', '2015-07-05 08:36:00'),
    (13, 1, '2002', '活着', '7', 'book', '九成新，校内自提。', 'apps/demo/market13.png', '6', '13700137002', '2015-07-05 09:49:00'),
    (14, 1, '2003', '围城', '1', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market14.png', '13', '13600136003', '2015-07-05 10:02:00'),
    (15, 1, '2001', '百年孤独', '2', 'book', '九成新，校内自提。', 'apps/demo/market15.png', '20', '13900139001', '2015-07-06 11:15:00'),
    (16, 1, '2002', 'Java编程思想', '3', 'book', '价格可小刀，欢迎联系。', NULL, '27', '13700137002', '2015-07-06 12:28:00'),
    (17, 1, '2003', '算法导论', '4', 'book', '九成新，校内自提。', 'apps/demo/market17.png', '34', '13600136003', '2015-07-06 13:41:00'),
    (18, 1, '2001', '计算机网络', '5', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market18.png', '41', '13900139001', '2015-07-07 14:54:00'),
    (19, 1, '2002', '操作系统概念', '6', 'book', '九成新，校内自提。', 'apps/demo/market19.png', '48', '13700137002', '2015-07-07 15:07:00'),
    (20, 1, '2003', '吉他入门教材', '7', 'book', '价格可小刀，欢迎联系。', NULL, '55', '13600136003', '2015-07-07 16:20:00'),
    (21, 1, '2001', '新概念英语第二册', '1', 'book', '九成新，校内自提。', 'apps/demo/market21.png', '62', '13900139001', '2015-07-08 17:33:00'),
    (22, 1, '2002', '经济学原理', '2', 'book', '价格可小刀，欢迎联系。', 'apps/demo/market22.png', '69', '13700137002', '2015-07-08 18:46:00'),
    (23, 1, '2003', '管理学', '3', 'book', '九成新，校内自提。', 'apps/demo/market23.png', '76', '13600136003', '2015-07-08 19:59:00'),
    (24, 1, '2001', '心理学与生活', '4', 'book', '价格可小刀，欢迎联系。', NULL, '83', '13900139001', '2015-07-09 08:12:00'),
    (25, 1, '2002', '摄影构图指南', '5', 'book', '九成新，校内自提。', 'apps/demo/market25.png', '90', '13700137002', '2015-07-09 09:25:00'),
    (26, 1, '1024', '二手蓝牙耳机', '6', 'digit', '价格可小刀，欢迎联系。', 'apps/demo/market26.png', '7', '13800138000', '2015-07-09 10:38:00'),
    (27, 1, '2001', '羽毛球拍一对', '7', 'sport', '九成新，校内自提。', 'apps/demo/market27.png', '14', '13900139001', '2015-07-10 11:51:00'),
    (28, 1, '2002', '台灯 护眼', '1', 'study', '价格可小刀，欢迎联系。', NULL, '21', '13700137002', '2015-07-10 12:04:00'),
    (29, 1, '1024', '运动外套 L码', '2', 'clothes', '九成新，校内自提。', 'apps/demo/market29.png', '28', '13800138000', '2015-07-10 13:17:00'),
    (30, 1, '2001', '二手移动电源', '3', 'digit', '价格可小刀，欢迎联系。', 'apps/demo/market30.png', '35', '13900139001', '2015-07-11 14:30:00');
-- Campus pages of school 1: the campus tab's ads, the news tabs' banners and
-- news (type 1 the school's, type 2 the general), the campus lists and the
-- specialties' directions and pages. Addresses are paths on the API server.
CREATE TABLE school_ad (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    pic TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE school_banner (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    banner_pic TEXT,
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE school_news (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    title TEXT NOT NULL,
    intro TEXT NOT NULL DEFAULT '',
    logo TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE rule_category (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    name TEXT NOT NULL
);
CREATE TABLE rule (
    id INTEGER PRIMARY KEY,
    rule_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    create_time TEXT NOT NULL,
    url TEXT NOT NULL DEFAULT ''
);
-- Public services (kind 'service') and the school history (kind 'history');
-- a NULL descp_url is left out of the reply.
CREATE TABLE campus_page (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL,
    kind TEXT NOT NULL,
    name TEXT NOT NULL,
    descp_url TEXT,
    url TEXT NOT NULL DEFAULT ''
);
CREATE TABLE specialty_page (
    specialty_id INTEGER PRIMARY KEY,
    direct TEXT,
    descp_url TEXT NOT NULL DEFAULT ''
);

INSERT INTO school_ad (id, school_id, pic, url) VALUES
    (1, 1, 'apps/demo/ad1.png', 'apps/demo/ad1.html'),
    (2, 1, 'apps/demo/ad2.png', 'apps/demo/ad2.html'),
    (3, 1, 'apps/demo/ad3.png', 'apps/demo/ad3.html');

INSERT INTO school_banner (id, school_id, type, banner_pic, url) VALUES
    (1, 1, 1, 'apps/demo/school_banner1.png', 'apps/demo/school_banner1.html'),
    (2, 1, 1, 'apps/demo/school_banner2.png', 'apps/demo/school_banner2.html'),
    (3, 1, 2, 'apps/demo/news_banner1.png', 'apps/demo/news_banner1.html'),
    (4, 1, 2, 'apps/demo/news_banner2.png', 'apps/demo/news_banner2.html');

INSERT INTO school_news (id, school_id, type, title, intro, logo, pic, create_time, url) VALUES
    (1, 1, 1, '我校举行2015届毕业典礼', '六月二十八日上午，2015届毕业典礼在体育馆隆重举行。', 'apps/demo/news1.png', 'apps/demo/news1_big.png', '2015-06-28 09:30:00', 'apps/demo/news1.html'),
    (2, 1, 1, '图书馆新馆正式开放', '新馆共六层，提供阅览座位两千余个。', 'apps/demo/news2.png', 'apps/demo/news2_big.png', '2015-06-25 14:00:00', 'apps/demo/news2.html'),
    (3, 1, 1, '学生科研项目获省级奖励', '我校三项学生科研项目获得省级优秀奖。', 'apps/demo/news3.png', 'apps/demo/news3_big.png', '2015-06-20 10:15:00', 'apps/demo/news3.html'),
    (4, 1, 1, '暑期社会实践启动', '今年暑期共有四十支团队奔赴各地开展社会实践。', 'apps/demo/news4.png', 'apps/demo/news4_big.png', '2015-06-18 16:40:00', 'apps/demo/news4.html'),
    (5, 1, 1, '校园歌手大赛决赛落幕', '经过激烈角逐，十位选手获得“校园十佳歌手”称号。', 'apps/demo/news5.png', 'apps/demo/news5_big.png', '2015-06-12 20:00:00', 'apps/demo/news5.html'),
    (6, 1, 2, '全国大学生英语竞赛报名开始', '报名截止日期为九月三十日。', 'apps/demo/news6.png', 'apps/demo/news6_big.png', '2015-07-02 09:00:00', 'apps/demo/news6.html'),
    (7, 1, 2, '高校毕业生就业形势报告发布', '报告显示今年就业率与去年持平。', 'apps/demo/news7.png', 'apps/demo/news7_big.png', '2015-06-30 11:20:00', 'apps/demo/news7.html'),
    (8, 1, 2, '大学生创业扶持政策解读', '各地出台多项政策支持大学生自主创业。', 'apps/demo/news8.png', 'apps/demo/news8_big.png', '2015-06-26 15:00:00', 'apps/demo/news8.html'),
    (9, 1, 2, '暑期防溺水安全提示', '请同学们注意暑期出行安全。', 'apps/demo/news9.png', 'apps/demo/news9_big.png', '2015-06-22 08:30:00', 'apps/demo/news9.html'),
    (10, 1, 2, '四六级考试成绩查询时间公布', '成绩将于八月下旬公布。', 'apps/demo/news10.png', 'apps/demo/news10_big.png', '2015-06-19 10:00:00', 'apps/demo/news10.html');

INSERT INTO rule_category (id, school_id, name) VALUES
    (1, 1, '学籍管理'),
    (2, 1, '宿舍管理');

-- Category 1 holds 25 rules, enough for three pages; category 2 a few.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
INSERT INTO rule (id, rule_id, name, create_time, url)
    SELECT 10 + i, 1, '学籍管理规定第' || i || '条', printf('2015-05-%02d 09:00:00', i), 'apps/demo/rule' || (10 + i) || '.html'
    FROM n;
INSERT INTO rule (id, rule_id, name, create_time, url) VALUES
    (101, 2, '宿舍作息时间规定', '2015-03-01 09:00:00', 'apps/demo/rule101.html'),
    (102, 2, '宿舍用电安全规定', '2015-03-02 09:00:00', 'apps/demo/rule102.html');

INSERT INTO campus_page (id, school_id, kind, name, descp_url, url) VALUES
    (1, 1, 'service', '校医院', 'apps/demo/service1.html', 'apps/demo/service1_tel.html'),
    (2, 1, 'service', '保卫处', 'apps/demo/service2.html', 'apps/demo/service2_tel.html'),
    (3, 1, 'service', '图书馆', 'apps/demo/service3.html', 'apps/demo/service3_tel.html'),
    (4, 1, 'service', '后勤报修', NULL, 'apps/demo/service4_tel.html'),
    (5, 1, 'history', '建校初期', 'apps/demo/history1.html', 'apps/demo/history1_more.html'),
    (6, 1, 'history', '合并组建', 'apps/demo/history2.html', 'apps/demo/history2_more.html'),
    (7, 1, 'history', '新校区启用', 'apps/demo/history3.html', 'apps/demo/history3_more.html');

INSERT INTO specialty_page (specialty_id, direct, descp_url) VALUES
    (31, '人工智能方向', 'apps/demo/specialty31.html'),
    (32, '', 'apps/demo/specialty32.html'),
    (33, '移动通信方向', 'apps/demo/specialty33.html'),
    (41, '注册会计师方向', 'apps/demo/specialty41.html'),
    (42, '网络营销方向', 'apps/demo/specialty42.html'),
    (51, '商务英语方向', 'apps/demo/specialty51.html');
