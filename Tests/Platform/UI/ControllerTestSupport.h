#pragma once
// Shared pieces of the controller and dialog tests: a fixture that leaves no
// alert, first responder or application state behind (and one with a plain
// screen shown), and a screen that records its lifecycle calls.

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

class ControllerTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        if (auto responder = ui::View::currentFirstResponder())
            responder->resignFirstResponder();
        ui::AlertView::removeAll();
        ui::Application::shared().reset();
        window.reset();
        testsupport::PlatformTest::TearDown();
    }

    // A visible key window holding root.
    void show(std::shared_ptr<ui::ViewController> root)
    {
        window = ui::make<ui::Window>();
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ui::Window> window;
};

// A plain screen, root, shown in the key window.
class ShownScreenTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        root = std::make_shared<ui::ViewController>();
        show(root);
    }

    std::shared_ptr<ui::ViewController> root;
};

using Log = std::vector<std::string>;

class RecordingController : public ui::ViewController {
public:
    RecordingController(std::string name, std::shared_ptr<Log> log) : m_name(std::move(name)), m_log(std::move(log)) {}
    std::string className() const override { return "RecordingController"; }
    void viewDidLoad() override { record("viewDidLoad"); }
    void viewWillAppear(bool animated) override { record(animated ? "viewWillAppear(animated)" : "viewWillAppear"); }
    void viewDidAppear(bool) override { record("viewDidAppear"); }
    void viewWillDisappear(bool) override { record("viewWillDisappear"); }
    void viewDidDisappear(bool) override { record("viewDidDisappear"); }
    void willMoveToParentViewController(ui::ViewController* parent) override
    {
        record(parent ? "willMoveToParent" : "willMoveToParent(null)");
    }
    void didMoveToParentViewController(ui::ViewController* parent) override
    {
        record(parent ? "didMoveToParent" : "didMoveToParent(null)");
    }

private:
    void record(const std::string& what) { m_log->push_back(m_name + "." + what); }
    std::string m_name;
    std::shared_ptr<Log> m_log;
};

} // namespace uitest
