/*
 * Lays the children of a scroll view's content out as equal pages and moves the content so that
 * one page fills the view. start() measures the view, fills _pagePositions and connects the
 * buttons. After that, buttons and finished drags go through LerpToPage(), which only sets a
 * target, and update() glides the content there frame by frame. _pagePositions, _currentPage and
 * the page marks share one index, the child order of the content.
 */
#include "atlas/views/ScrollSnapRect.hpp"

#include <algorithm>

#include "atlas/language/tts_forscroll.hpp"
#include "engine/context.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/event_system.hpp"

namespace atlas {

namespace {

engine::RectTransform& rect_of(engine::GameObject& o) { return engine::need_component<engine::RectTransform>(&o); }

}  // namespace

engine::RectTransform& ScrollSnapRect::container() const { return rect_of(engine::need(_container)); }

// Unlike set_content_position(), this tolerates a missing container and returns a default vector,
// so it can be called before start().
engine::Vec2 ScrollSnapRect::content_position() const {
    auto* o = _container.get();
    auto* r = o ? o->get_component<engine::RectTransform>() : nullptr;
    return r ? r->anchored_position : engine::Vec2{};
}

void ScrollSnapRect::set_content_position(engine::Vec2 p) { container().anchored_position = p; }

void ScrollSnapRect::start() {
    auto& view = engine::need_component<engine::ScrollRect>(&game_object());
    _scrollRectComponent =
        engine::Ref<engine::ScrollRect>(std::static_pointer_cast<engine::ScrollRect>(view.shared_from_this()));
    auto& own = rect_of(game_object());
    _scrollRectRect =
        engine::Ref<engine::RectTransform>(std::static_pointer_cast<engine::RectTransform>(own.shared_from_this()));
    engine::GameObject& content = engine::need(view.content);
    _container = content.ref();
    // Counted once here. Positions, clamping and the check on the number of page marks rely on it,
    // so pages added later are not laid out by themselves.
    _pageCount = int(content.children().size());

    if (view.horizontal && !view.vertical) {
        _horizontal = true;
    } else if (!view.horizontal && view.vertical) {
        _horizontal = false;
    } else {
        engine::log::warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    engine::need(prevButton).set_active(true);
    _lerp = false;

    // The order matters: the positions need the container, page count and direction found above,
    // and SetPage() reads the positions.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    if (_showPageSelection) SetPageSelection(startingPage);

    show_page_texts();

    std::weak_ptr<engine::Component> self = weak_from_this();
    // Either button may be absent or lack a Button component; it is then skipped and paging still
    // works by dragging.
    auto listen = [&](const engine::Ref<engine::GameObject>& o, int step) {
        engine::GameObject* g = o.get();
        auto* b = g ? g->get_component<engine::Button>() : nullptr;
        if (!b) return;
        // The listener can outlive this component, so it holds a weak pointer and does nothing
        // once the component is gone. The locked pointer keeps the component alive during the
        // call.
        b->on_click.add_listener([self, step] {
            auto c = self.lock();
            if (!c) return;
            auto& me = static_cast<ScrollSnapRect&>(*c);
            me.scene().dispatch("page button", &me, [&] { me.LerpToPage(me._currentPage + step); });
        });
    };
    listen(nextButton, +1);
    listen(prevButton, -1);
}

void ScrollSnapRect::SetPagePositions() {
    auto& view = engine::need(_scrollRectRect);
    auto& content = container();
    engine::Vec2 size = view.size();
    const int extent = int(_horizontal ? size.x : size.y);
    const int offset = extent / 2;
    const int total = extent * _pageCount;
    // A drag as long as a whole page or longer is no longer a swipe; OnEndDrag() then picks the
    // nearest page instead.
    _fastSwipeThresholdMaxLimit = extent;

    if (_horizontal) {
        content.size_delta = {float(total), 0};
        content.anchored_position = {float(total / 2), 0};
    } else {
        content.size_delta = {0, float(total)};
        content.anchored_position = {0, float(total / 2)};
    }

    _pagePositions.clear();
    const auto& pages = engine::need(_container).children();
    for (int i = 0; i < _pageCount; ++i) {
        // Pages are centred around the content's middle. With an extent of 300 and 3 pages, total
        // is 900 and offset 150, so the pages sit at x = -300, 0 and 300. Vertical pages run
        // downwards, so their sign is flipped: 300, 0, -300.
        engine::Vec2 p = _horizontal ? engine::Vec2{float(i * extent - total / 2 + offset), 0}
                                     : engine::Vec2{0, float(-(i * extent - total / 2 + offset))};
        rect_of(*engine::need_at(pages, size_t(i))).anchored_position = p;
        // Showing a page means moving the content the opposite way, hence the negated value: the
        // page at x = -300 is shown with the content at 300.
        _pagePositions.push_back(p * -1.0f);
    }
}

void ScrollSnapRect::SetPage(int page) {
    page = std::clamp(page, 0, std::max(_pageCount - 1, 0));
    set_content_position(engine::need_at(_pagePositions, size_t(page)));
    _currentPage = page;
}

void ScrollSnapRect::stop_speech() {
    engine::Context* ctx = scene().context();
    if (ctx && ctx->speech) ctx->speech->stop();
}

// The index is clamped, so a step beyond either end glides back to the end page. _currentPage
// changes at once, before the content arrives; update() then writes that page's texts. Changing
// page also stops speech and switches read-aloud off.
void ScrollSnapRect::LerpToPage(int page) {
    page = std::clamp(page, 0, std::max(_pageCount - 1, 0));
    _lerpTo = engine::need_at(_pagePositions, size_t(page));
    _lerp = true;
    _currentPage = page;

    engine::need_component<engine::UIImage>(Audioicon).color = colorsel;
    stop_speech();

    engine::need(nextButtonTem).set_active(_currentPage != kLastPage);
    engine::need(prevButtonTem).set_active(_currentPage != 0);

    switch_off_page_reading();

    engine::need_component<engine::UIImage>(audic).color = colorsel;
    stop_speech();
}

void ScrollSnapRect::switch_off_page_reading() { need<tts_forscroll>("audio121").Audio_speak = false; }

void ScrollSnapRect::update() {
    if (!_lerp) return;
    // The share of the remaining distance covered in this frame. At the default rate of 10, a
    // frame of 0.02 s covers a fifth; from 0.1 s on the cap of 1 lands exactly on the target
    // instead of overshooting.
    const float step = std::min(decelerationRate * time().delta_time, 1.0f);
    engine::Vec2 now = content_position();
    now = now + (_lerpTo - now) * step;
    set_content_position(now);
    const engine::Vec2 d = _lerpTo - now;
    // Each step covers only part of the gap, so the glide ends by snapping once less than half a
    // unit remains (0.25 is the square of 0.5). Clearing the velocity keeps the scroll view's own
    // motion from carrying the content off the page.
    if (d.x * d.x + d.y * d.y < 0.25f) {
        set_content_position(_lerpTo);
        _lerp = false;
        engine::need(_scrollRectComponent).velocity = {};
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
    show_page_texts();
    trareset();
}

void ScrollSnapRect::show_page_texts() {
    engine::need(infoname).text = engine::need_at(info, size_t(_currentPage));
    engine::need(objname).text = engine::need_at(oname, size_t(_currentPage));
}

void ScrollSnapRect::trareset() { engine::need(myScrollRect).set_vertical_normalized_position(1); }

// Compares squared distances, which gives the same order without a square root. On a tie the lower
// index wins, and with no positions the current page is returned.
int ScrollSnapRect::GetNearestPage() const {
    const engine::Vec2 at = content_position();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        const engine::Vec2 d = at - _pagePositions[i];
        const float sq = d.x * d.x + d.y * d.y;
        if (sq < best) {
            best = sq;
            nearest = int(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = !unselectedPage.empty() && !selectedPage.empty();
    if (!_showPageSelection) return;
    engine::GameObject* icons = pageSelectionIcons.get();
    // Marks are looked up by page index, so a different number of icons turns the marks off
    // altogether.
    if (!icons || int(icons->children().size()) != _pageCount) {
        engine::log::warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (size_t i = 0; i < icons->children().size(); ++i) {
        auto image = icons->children()[i]->get_component_shared<engine::UIImage>();
        if (!image)
            engine::log::warning("Page selection icon at position " + std::to_string(i) +
                                 " is missing Image component");
        // An icon without an image still gets an empty entry, so that later marks keep their page
        // index.
        _pageSelectionImages.push_back(image ? engine::Ref<engine::UIImage>(image) : engine::Ref<engine::UIImage>());
    }
}

void ScrollSnapRect::SetPageSelection(int page) {
    // Called on every frame of a glide and during drags, so an unchanged page returns early. An
    // index of -1 means there is no earlier mark to restore.
    if (page == _previousPageSelectionIndex) return;
    if (_previousPageSelectionIndex >= 0)
        engine::need(engine::need_at(_pageSelectionImages, size_t(_previousPageSelectionIndex))).sprite =
            unselectedPage;
    engine::need(engine::need_at(_pageSelectionImages, size_t(page))).sprite = selectedPage;
    _previousPageSelectionIndex = page;
}

void ScrollSnapRect::OnBeginDrag(const engine::PointerEvent&) {
    _lerp = false;
    // Left false on purpose: the first OnDrag() then records the start time and position against
    // which OnEndDrag() measures.
    _dragging = false;
}

void ScrollSnapRect::OnDrag(const engine::PointerEvent&) {
    if (!_dragging) {
        _dragging = true;
        _timeStamp = time().unscaled_time;
        _startPosition = content_position();
        return;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::OnEndDrag(const engine::PointerEvent&) {
    const engine::Vec2 at = content_position();
    // Positive means forward in both directions. Going forward moves the content towards negative
    // x but positive y, so the two subtractions are reversed.
    const float difference = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    // With the defaults, a move of 150 units in 0.2 s on a 300-unit page counts as a swipe; 80
    // units, or 0.4 s, does not. Unscaled time keeps the limit independent of the game's time
    // scale.
    const bool fast = time().unscaled_time - _timeStamp < fastSwipeThresholdTime &&
                      std::abs(difference) > float(fastSwipeThresholdDistance) &&
                      std::abs(difference) < float(_fastSwipeThresholdMaxLimit);
    if (fast)
        LerpToPage(difference > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

}  // namespace atlas
