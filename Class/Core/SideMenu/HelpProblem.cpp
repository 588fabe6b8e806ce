/*
 * Builds a shared HelpProblem from one reply element, taking "title" and "content" as text.
 */
#include "Class/Core/SideMenu/HelpProblem.h"

std::shared_ptr<HelpProblem> HelpProblem::fromReplyElement(const foundation::Json& element)
{
    auto problem = std::make_shared<HelpProblem>();
    problem->title = foundation::textOf(element, "title");
    problem->content = foundation::textOf(element, "content");
    return problem;
}
