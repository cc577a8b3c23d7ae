// What is the Win32 window's own: the system's controls with their styles, the end of a
// Windows session, and the message queue's quit request.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "scenarios/scenario.h"
#include "scenarios/statistics_scenario.h"
#include "shell/control_table.h"

namespace vt {

namespace {

class Win32Window : public Scenario {
 protected:
  HWND MainWindow() { return ::FindWindowW(L"VisitorTallyMainWindow", nullptr); }
  // The control at the place the window definition gives the named one.
  HWND Control(ControlName name) {
    const auto& table = ControlTable();
    const auto definition =
        std::find_if(table.begin(), table.end(), [&](const ControlDefinition& d) { return d.name == name; });
    if (definition == table.end()) return nullptr;
    for (HWND child = ::GetWindow(MainWindow(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      RECT place;
      ::GetWindowRect(child, &place);
      ::MapWindowPoints(nullptr, MainWindow(), reinterpret_cast<POINT*>(&place), 2);
      if (place.left == definition->left && place.top == definition->top) return child;
    }
    return nullptr;
  }
  static LONG Style(HWND window) { return ::GetWindowLongW(window, GWL_STYLE); }
};

TEST_F(Win32Window, IsMadeOfTheSystemsControlsWithTheirStyles) {
  const LONG window = Style(MainWindow());
  EXPECT_TRUE(window & WS_MINIMIZEBOX);
  EXPECT_TRUE(window & WS_SYSMENU);
  EXPECT_FALSE(window & WS_MAXIMIZEBOX);
  EXPECT_FALSE(window & WS_THICKFRAME);

  for (ControlName list : {control::超级列表框1, control::超级列表框2}) {
    HWND view = Control(list);
    ASSERT_NE(view, nullptr) << list;
    EXPECT_EQ(Style(view) & (LVS_TYPEMASK | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
              LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    const auto extended = ::SendMessageW(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageW(view, LVM_GETTEXTCOLOR, 0, 0)), RGB(0, 136, 255));
  }
  for (ControlName button : {control::按钮1, control::按钮2, control::按钮3, control::按钮4, control::按钮5})
    EXPECT_EQ(Style(Control(button)) & BS_TYPEMASK, BS_PUSHBUTTON) << button;  // none is the default
  EXPECT_EQ(Style(Control(control::单选框1)) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
  EXPECT_EQ(Style(Control(control::组合框_升降序)) & 3, CBS_DROPDOWNLIST);
  wchar_t boxClass[16] = {};
  ::GetClassNameW(Control(control::编辑框5), boxClass, 16);
  EXPECT_EQ(std::wstring(boxClass), L"Scintilla");
  EXPECT_FALSE(Style(Control(control::宝贝标题)) & ES_MULTILINE);
  EXPECT_FALSE(Style(Control(control::透明标签1)) & WS_TABSTOP);
}

TEST_F(Win32Window, TheEndOfTheSessionSavesTheVisitorTextLikeTheCloseBox) {
  Controls().SetEditText(control::编辑框5, G("访客文本"));
  EXPECT_TRUE(::SendMessageW(MainWindow(), WM_QUERYENDSESSION, 0, 0));
  EXPECT_FALSE(Window().IsGone());
  ::SendMessageW(MainWindow(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(Window().IsGone());
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=访客文本\r\n"));
}

TEST_F(Win32Window, ProcessingPendingEventsLeavesAQuitRequestForTheMessageLoop) {
  bool ran = false;
  Window().Post([&] { ran = true; });
  ::PostQuitMessage(7);
  Controls().ProcessPendingEvents();
  EXPECT_TRUE(ran);
  MSG quit;
  ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
}

int ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

RECT PlaceIn(HWND window, HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

int FontHeight(HWND control) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return std::abs(static_cast<int>(font.lfHeight));
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Every control inside the client area, but the sort column's list, which the narrowing leaves out.
void ExpectControlsInside(WindowDriver& window, const RECT& client) {
  for (const ControlDefinition& definition : ControlTable()) {
    if (definition.name == control::组合框_排序列) continue;
    const auto place = window.ControlPlace(definition.name);
    EXPECT_TRUE(Inside({place.left, place.top, place.left + place.width, place.top + place.height}, client))
        << definition.name << " at " << ScreenDpi() << " DPI";
  }
}

// At any scale the screen has room for, the window opens inside the work area with every
// control inside its client area, but the sort column's list, which the narrowing leaves out.
TEST_F(Win32Window, OpensInsideTheWorkAreaWithItsControlsInside) {
  RECT outer{}, work{}, client{};
  ::GetWindowRect(MainWindow(), &outer);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::GetClientRect(MainWindow(), &client);
  EXPECT_TRUE(Inside(outer, work));
  ExpectControlsInside(Window(), client);
}

// Moved to a monitor of another scale, the window lays itself out again at that scale: every
// control where it was, scaled, inside the client area as before, its font scaled too.
class MovedToAnotherScale : public Win32Window, public ::testing::WithParamInterface<int> {};

TEST_P(MovedToAnotherScale, LaysTheWindowOutAgainAtIt) {
  HWND window = MainWindow();
  const int from = ScreenDpi(), to = GetParam();
  RECT client{};
  ::GetClientRect(window, &client);
  struct Before {
    HWND control;
    RECT place;
    int fontHeight;
    bool inside;
  };
  std::vector<Before> before;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    before.push_back({child, PlaceIn(window, child), FontHeight(child), Inside(PlaceIn(window, child), client)});
  RECT outer{};
  ::GetWindowRect(window, &outer);
  RECT suggested{outer.left, outer.top, outer.left + ::MulDiv(outer.right - outer.left, to, from),
                 outer.top + ::MulDiv(outer.bottom - outer.top, to, from)};
  ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));

  ::GetClientRect(window, &client);
  auto scaled = [from](LONG actual, LONG before, int dpi) {
    return std::abs(actual - ::MulDiv(before, dpi, from)) <= 1;
  };
  for (const Before& control : before) {
    const RECT place = PlaceIn(window, control.control);
    EXPECT_TRUE(scaled(place.left, control.place.left, to) && scaled(place.top, control.place.top, to) &&
                scaled(place.right, control.place.right, to))
        << control.place.left << "," << control.place.top << " became " << place.left << "," << place.top;
    if (control.inside) {
      EXPECT_TRUE(Inside(place, client)) << place.left << "," << place.top;
    }
    if (control.fontHeight > 0) {
      EXPECT_NEAR(FontHeight(control.control), ::MulDiv(control.fontHeight, to, from), 1);
    }
  }
  ::GetWindowRect(window, &outer);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(Inside(outer, work));
}

INSTANTIATE_TEST_SUITE_P(Dpi, MovedToAnotherScale, ::testing::Values(120, 144, 192));

// A screen smaller than the window at its scale (a custom scaling, or the smaller of two
// monitors): the window opens whole inside the work area, at a smaller scale where the
// screen's is too large for it, and so does the chart window with its buttons.
class SmallWorkArea : public Statistics {
 protected:
  void BeforeLoad() override {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0);
    // Room for the window at 96 DPI and a fifth more, less than at 120 DPI and above.
    RECT small{40, 30, 40 + 960, 30 + 660};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWORKAREA, 0, &small, 0));
  }
  void TearDown() override { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
  static RECT WorkArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
  }
  static RECT Outer(HWND window) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    return outer;
  }
  static HWND MainWindow() { return ::FindWindowW(L"VisitorTallyMainWindow", nullptr); }
  RECT saved_{};
};

TEST_F(SmallWorkArea, TheWindowAndTheChartOpenInsideIt) {
  EXPECT_TRUE(Inside(Outer(MainWindow()), WorkArea()));
  RECT window{};
  ::GetClientRect(MainWindow(), &window);
  ExpectControlsInside(Window(), window);
  std::vector<Text> sources;
  for (int source = 1; source <= 30; ++source) sources.push_back(Concat(G("来源"), IntegerToText(source)));
  SetSources(sources);
  Count();
  Window().UseContextMenu(control::超级列表框2, 0, G("显示图表…"));
  HWND chart = ::FindWindowW(L"VisitorTallyChart", nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(Inside(Outer(chart), WorkArea()));
  // Whole: the buttons inside, below the picture.
  RECT client{};
  ::GetClientRect(chart, &client);
  const int pictureHeight = Window().ChartPicture().height;
  for (HWND button = ::GetWindow(chart, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT)) {
    RECT place = Outer(button);
    ::MapWindowPoints(nullptr, chart, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_TRUE(Inside(place, client));
    EXPECT_GT(place.top, pictureHeight);
  }
}

}  // namespace

}  // namespace vt
