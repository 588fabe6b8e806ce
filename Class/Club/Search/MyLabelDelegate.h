#pragma once
// What a touchable label reports: the end of a touch on it, with its tag.

class TouchAbleLabel;

class MyLabelDelegate {
public:
    virtual ~MyLabelDelegate() = default;
    virtual void myLabel(TouchAbleLabel& label, int touchesWtihTag) = 0;
};
