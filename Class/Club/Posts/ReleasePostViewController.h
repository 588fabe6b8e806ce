#pragma once
// An older, empty screen for a club post: a title and a right button that
// does nothing. Nothing in the app opens it; the driver's `open` reaches it.

#include "Class/Core/Shell/SuperViewController.h"

class ReleasePostViewController : public SuperViewController {
public:
    SCREEN_CLASS(ReleasePostViewController)

    static constexpr const char* kTitle = "XXX社团";

    void releaseClubPost();
    void baseSetting();

protected:
    void screenDidLoad() override;
};
