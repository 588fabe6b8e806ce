/*
 * A view controller that holds the list of texts it was built with and an integer loading type.
 * Both are public fields, and the type can also be set through setLoadingType.
 */
#pragma once
#include "Platform/UI/ViewController.h"
#include <string>
#include <vector>
class LoadingViewController : public ui::ViewController {
public:
    explicit LoadingViewController(std::vector<std::string> items) : dataSource(std::move(items)) {}
    std::string className() const override { return "LoadingViewController"; }
    void setLoadingType(int type) { loadingType = type; }
    int loadingType { 0 };
    std::vector<std::string> dataSource;
};
