#pragma once
// What the flipside screen reports: its done button.

class FlipsideViewController;

class FlipsideViewControllerDelegate {
public:
    virtual ~FlipsideViewControllerDelegate() = default;
    virtual void flipsideViewControllerDidFinish(FlipsideViewController& controller) = 0;
};
