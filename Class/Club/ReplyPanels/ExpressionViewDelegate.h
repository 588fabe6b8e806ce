#pragma once
// What an emoticon page reports: the name of the face tapped. Every club
// screen that shows the pages takes it.

#include <string>

class ExpressionViewDelegate {
public:
    virtual ~ExpressionViewDelegate() = default;
    virtual void selectedFacialView(const std::string& faceName) = 0;
};
