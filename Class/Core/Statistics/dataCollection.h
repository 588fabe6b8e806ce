#pragma once
// The device record: one text per column of dataCollectionDB, in column order.

#include <string>

struct dataCollection {
    std::string DEVICE_ID_APP;
    std::string DEVICE_ID;
    std::string APP_VER;
    std::string APP_VER_S;
    std::string SYS_TYPE;
    std::string SYS_VER;
    std::string DEVICE_TYPE;
    std::string INSTALL_TIME;
    std::string UNINSTALL_TIME;
    std::string PHONE1;
    std::string PHONE2;
    std::string MODE;
};
