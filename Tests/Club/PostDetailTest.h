#pragma once

// The post detail of a club post, shown in the shell as the club page pushes it.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/ClubTieziViewController.h"

#include <memory>

namespace clubtest {

class PostDetailTest : public ClubTest {
protected:
    // The detail of post id (titled as the guitar club's teaching post), loaded.
    std::shared_ptr<ClubTieziViewController> openPostDetail(long long id)
    {
        auto detail = std::make_shared<ClubTieziViewController>();
        detail->id1 = id;
        detail->state = 1;
        detail->tieizititle = "新人吉他教学";
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(detail, false);
        navigation()->finishPendingTransition();
        settle();
        return detail;
    }
};

} // namespace clubtest
