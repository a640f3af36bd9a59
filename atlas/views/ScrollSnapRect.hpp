// A scroll view whose pages snap into place: a fast swipe moves one page, any other drag ends
// on the nearest page; page marks show the current page, and each page has a title and a
// description written into two texts. Sits on the scroll view's own object.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class ScrollSnapRect : public engine::Component {
public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    engine::Ref<engine::GameObject> prevButton, nextButton;
    std::string unselectedPage, selectedPage;  // page mark pictures
    engine::Ref<engine::GameObject> pageSelectionIcons;
    engine::Ref<engine::GameObject> prevButtonTem, nextButtonTem;
    engine::Ref<engine::GameObject> Audioicon;
    engine::Ref<engine::GameObject> audic;
    int _pageCount = 0, _currentPage = 0;
    std::vector<std::string> oname, info;
    engine::Ref<engine::Text> objname, infoname;
    engine::Color colorsel = engine::Color::white();
    engine::Ref<engine::ScrollRect> myScrollRect;

    void start() override;
    void update() override;
    int ui_events() const override { return ui_drag; }
    void on_begin_drag(const engine::PointerEvent& e) override { OnBeginDrag(e); }
    void on_drag(const engine::PointerEvent& e) override { OnDrag(e); }
    void on_end_drag(const engine::PointerEvent& e) override { OnEndDrag(e); }

    void SetPagePositions();
    void SetPage(int page);
    void LerpToPage(int page);
    void InitPageSelection();
    void SetPageSelection(int page);
    int GetNearestPage() const;
    void NextScreen() { LerpToPage(_currentPage + 1); }
    void PreviousScreen() { LerpToPage(_currentPage - 1); }
    void trareset();
    void OnBeginDrag(const engine::PointerEvent&);
    void OnDrag(const engine::PointerEvent&);
    void OnEndDrag(const engine::PointerEvent&);

    // Read-only views of the private state, for the runner and tests.
    bool lerping() const { return _lerp; }
    engine::Vec2 lerp_target() const { return _lerpTo; }
    const std::vector<engine::Vec2>& page_positions() const { return _pagePositions; }
    bool shows_page_selection() const { return _showPageSelection; }
    int fast_swipe_max() const { return _fastSwipeThresholdMaxLimit; }
    engine::Vec2 content_position() const;

    // The page the last page-change object hides on: the scroller is built for 26 pages.
    static constexpr int kLastPage = 25;

private:
    engine::RectTransform& container() const;
    void set_content_position(engine::Vec2 p);
    void show_page_texts();
    void stop_speech();
    // Switches off read-aloud of the page speech component on "audio121".
    void switch_off_page_reading();

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _scrollRectRect;
    engine::Ref<engine::GameObject> _container;
    bool _horizontal = true;
    bool _lerp = false;
    engine::Vec2 _lerpTo;
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    engine::Vec2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<engine::Ref<engine::UIImage>> _pageSelectionImages;
};

}  // namespace atlas
