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
