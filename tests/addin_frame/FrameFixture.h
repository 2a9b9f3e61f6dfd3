// A fresh headless desktop for every test, with helpers to read what the add-in showed.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "doors/AddinContext.h"
#include "sim/headless/Headless.h"

namespace torvik::testing_frame {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Desktop().Reset(); }
    void TearDown() override {
        context_.DoorsApp.reset();
        headless::Desktop().Reset();
    }

    static headless::HeadlessDesktop& Desk() { return headless::Desktop(); }
    // The context that the test's dialogs and actions work in, on the headless desktop.
    AddinContext& Context() { return context_; }

    // The events of one kind, in order.
    static std::vector<headless::Event> EventsOf(const std::string& kind) {
        std::vector<headless::Event> found;
        for (const headless::Event& event : Desk().Events())
            if (event.kind == kind) found.push_back(event);
        return found;
    }
    static std::vector<headless::Event> MessageBoxes() { return EventsOf("msgbox"); }

    static void Script(const std::string& text) { Desk().SetScript(headless::ParseScript(text)); }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    AddinContext context_{headless::Desktop()};
};

// Expects exactly one message box with that text, icon and the add-in's title.
inline void ExpectOneMessage(const std::vector<headless::Event>& boxes, const std::string& text,
                             const std::string& icon) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("text"), text);
    EXPECT_EQ(boxes[0].Field("icon"), icon);
    EXPECT_EQ(boxes[0].Field("title"), "Quenrow");
}

}  // namespace torvik::testing_frame
