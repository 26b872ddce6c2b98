/*
 * Checks how a scroll view moves, clamps and clips a container larger than itself, and how it
 * shares touches with buttons inside. The fixture places a view over plain content, and drag()
 * plays a complete touch whose travel should become a change of the content offset. Offsets are
 * the container's position in the view, so they are zero or negative while the content is larger
 * than the view. A derived fixture adds a menu to the container to test taps against drags.
 */
#include <vector>

#include "WidgetTest.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"

using engine::ScrollView;
using engine::Size;
using engine::Vec2;

namespace {

struct DragCase {
    const char* name;
    ScrollView::Direction direction;
    Vec2 start;  // offset before the drag
    Vec2 drag;   // finger travel
    Vec2 expected;
};

}  // namespace

// A 100 × 200 view at (50, 100) onto a 300 × 500 container: offsets x -200..0, y -300..0.
class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        auto* content = engine::Node::create();
        content->setContentSize(Size(300, 500));
        view_ = ScrollView::create(Size(100, 200), content);
        view_->setPosition(50, 100);
        scene_->addChild(view_);
    }

    // Moves in two halves, so the view gets one move on the way and one at the end. The final
    // offset must reflect the full travel, including the part spent reaching the drag threshold.
    void drag(const Vec2& from, const Vec2& by) {
        touch(Phase::TOUCH_BEGAN, from.x, from.y);
        touch(Phase::TOUCH_MOVED, from.x + by.x / 2, from.y + by.y / 2);
        touch(Phase::TOUCH_MOVED, from.x + by.x, from.y + by.y);
        touch(Phase::TOUCH_ENDED, from.x + by.x, from.y + by.y);
    }

    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsBounds) {
    using D = ScrollView::Direction;
    const std::vector<DragCase> cases = {
        {"up within bounds", D::VERTICAL, {0, -300}, {0, 120}, {0, -180}},
        {"up past the top", D::VERTICAL, {0, -300}, {0, 400}, {0, 0}},
        {"down past the bottom", D::VERTICAL, {0, -100}, {0, -250}, {0, -300}},
        {"vertical ignores sideways travel", D::VERTICAL, {0, -300}, {-80, 50}, {0, -250}},
        {"horizontal ignores vertical travel", D::HORIZONTAL, {0, -300}, {-60, 90}, {-60, -300}},
        {"horizontal past the right end", D::HORIZONTAL, {-150, 0}, {-90, 0}, {-200, 0}},
        {"both ways", D::BOTH, {-100, -100}, {30, -40}, {-70, -140}},
        {"travel under the threshold is a tap", D::BOTH, {-100, -100}, {6, 6}, {-100, -100}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        view_->setDirection(c.direction);
        // Puts the content back to a known offset, since all cases share one view.
        view_->setContentOffset(c.start);
        // The start point lies inside the view's world box 50..150 × 100..300.
        drag({100, 200}, c.drag);
        EXPECT_EQ(view_->getContentOffset(), c.expected);
        EXPECT_FALSE(view_->isDragging());
    }
}

TEST_F(ScrollViewTest, OffsetsSetFromCodeAreClampedAndReported) {
    int notified = 0;
    view_->setScrollCallback([&notified](ScrollView*) { ++notified; });
    view_->setContentOffset({-500, 40});
    // The lower limit is view size minus container size: 100 - 300 = -200 across and 200 - 500 =
    // -300 upwards. So -500 is raised to -200, and 40 is lowered to 0.
    EXPECT_EQ(view_->getContentOffset(), Vec2(-200, 0));
    EXPECT_EQ(view_->getContainer()->getPosition(), Vec2(-200, 0));
    view_->setContentOffset({-200, 0});  // no change, no notice
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(view_->minContainerOffset(), Vec2(-200, -300));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndReclampsTheOffset) {
    view_->setContentOffset({-200, -300});
    // Resizes the container, not the view. The limits become 100 - 150 = -50 and 200 - 250 = -50,
    // so the old offset (-200, -300) has to be pulled in.
    view_->setContentSize(Size(150, 250));
    EXPECT_EQ(view_->getContainer()->getContentSize(), Size(150, 250));
    EXPECT_EQ(view_->getContentSize(), Size(150, 250));
    EXPECT_EQ(view_->getViewSize(), Size(100, 200));
    EXPECT_EQ(view_->getContentOffset(), Vec2(-50, -50));
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysAtTheTopLeft) {
    view_->setDirection(ScrollView::Direction::BOTH);
    view_->setContentSize(Size(60, 120));
    drag({100, 200}, {40, -70});
    // With y pointing up, the top is reached at 200 - 120 = 80. The drag changes nothing, as there
    // is no room to scroll.
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 80));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffDoNotScroll) {
    view_->setContentOffset({0, -300});
    drag({40, 200}, {0, 100});  // left of the view
    view_->setTouchEnabled(false);
    drag({100, 200}, {0, 100});
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, ContainerIsDrawnClippedToTheView) {
    drawAlone(view_);
    ASSERT_FALSE(backend_.calls.empty());
    const RecordingBackend::Call& clip = backend_.calls.front();
    ASSERT_EQ(clip.kind, RecordingBackend::Call::Kind::PUSH_CLIP);
    // The clip is the view's own box in world units, counter-clockwise from the lower left.
    EXPECT_EQ(clip.polygon, (std::vector<Vec2>{{50, 100}, {150, 100}, {150, 300}, {50, 300}}));
    EXPECT_EQ(backend_.calls.back().kind, RecordingBackend::Call::Kind::POP_CLIP);
}

// Buttons in the content: a tap presses them, a drag scrolls without pressing.
class ScrollViewButtonTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        // Shows the top of the content. The button's world centre is then 100 - 300 + 400 = 200 in
        // height, which the tests below rely on.
        view_->setContentOffset({0, -300});
        button_ = engine::MenuItem::create([this](engine::MenuItem*) { ++presses_; });
        button_->setContentSize(Size(80, 60));
        button_->setPosition(50, 400);  // world box 60..140 × 170..230
        menu_ = engine::Menu::createWithItems({button_});
        view_->getContainer()->addChild(menu_);
    }

    engine::MenuItem* button_ = nullptr;
    engine::Menu* menu_ = nullptr;
    int presses_ = 0;
};

TEST_F(ScrollViewButtonTest, TapReachesTheButton) {
    tap(100, 200);
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewButtonTest, DragStartingOnAButtonScrollsAndPressesNothing) {
    // Lets the touch go on to the scroll view as well; otherwise the menu would keep it to itself.
    menu_->setSwallowTouches(false);
    touch(Phase::TOUCH_BEGAN, 100, 200);
    EXPECT_TRUE(button_->isSelected());
    touch(Phase::TOUCH_MOVED, 100, 230);
    touch(Phase::TOUCH_MOVED, 100, 240);
    // The content has followed the finger by 40, so the button's box is now 210..270 in height and
    // still lies under the touch at 240. It is the drag that ends the press, not the finger
    // leaving the button.
    EXPECT_FALSE(button_->isSelected());
    touch(Phase::TOUCH_ENDED, 100, 240);
    EXPECT_EQ(presses_, 0);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -260));
}

TEST_F(ScrollViewButtonTest, ButtonsScrolledOutOfTheViewCannotBePressed) {
    button_->setPosition(50, 280);  // world 60..140 × 50..110, the view's bottom edge at 100
    // Inside the button's box but below the view, where the content is clipped away. The tap at
    // 105 lies in both and must press.
    tap(100, 80);
    EXPECT_EQ(presses_, 0);
    tap(100, 105);
    EXPECT_EQ(presses_, 1);
}

TEST_F(ScrollViewTest, RemovingTheContainerLeavesAnEmptyView) {
    view_->removeAllChildren();
    EXPECT_EQ(view_->getContainer(), nullptr);
    EXPECT_EQ(view_->getContentSize(), Size::ZERO);
    // With no container there is nothing to move, so setting an offset and dragging must both
    // leave it at zero.
    view_->setContentOffset({0, -10});
    drag({100, 200}, {0, 50});
    EXPECT_EQ(view_->getContentOffset(), Vec2::ZERO);
}
