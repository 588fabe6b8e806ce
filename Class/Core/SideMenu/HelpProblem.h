#pragma once
// One question of the help page, as School/getHelpProblemsList lists it.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

class HelpProblem {
public:
    std::string title;
    std::string content;

    static std::shared_ptr<HelpProblem> fromReplyElement(const foundation::Json& element);
};

using HelpProblemPtr = std::shared_ptr<HelpProblem>;
