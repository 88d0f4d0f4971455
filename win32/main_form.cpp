#include "main_form.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "gradient_panel.h"
#include "message_box.h"
#include "resource_ids.h"
#include "wide_text.h"
#include "window_placement.h"

namespace tv {
namespace {

constexpr wchar_t kClassName[] = L"TMForm";
// Stand-alone: a fixed dialog border, a caption with the close box only.
constexpr DWORD kStandAloneStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kStandAloneExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// A handle from the command line as the 32 significant bits of a window
// handle, which 64-bit Windows extends with the sign.
HWND HostHandle(std::uint32_t value) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
}

ScreenRect Scaled(design::Rect rect, int dpi) {
  return ScaledToDpi(ScreenRect{rect.left, rect.top, rect.width, rect.height}, dpi);
}

const design::Rect kClientArea{0, 0, design::kClientWidth, design::kClientHeight};

// The access key of a button's text: the letter after "&", lower-cased.
wchar_t AccessKeyOf(std::string_view text) {
  const auto mark = text.find('&');
  return mark + 1 < text.size() ? static_cast<wchar_t>(std::towlower(text[mark + 1])) : 0;
}

HMENU IdOf(design::Component component) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(design::ControlId(component)));
}

}  // namespace

TMForm::TMForm(HINSTANCE instance, ProgramState& program, ApplicationHelp& help,
               const std::vector<std::string>& arguments, std::filesystem::path workDirectory,
               std::filesystem::path resultFile)
    : instance_(instance),
      logic_(program, help, std::move(workDirectory), std::move(resultFile), *this, [this] {
        auto ui = std::make_unique<Win32UserInterface>(
            [this] { return window_; }, [this] { ::SendMessageW(window_, WM_CLOSE, 0, 0); });
        ui_ = ui.get();
        return ui;
      }()) {
  static const ATOM registered = [instance] {
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = WindowProcedure;
    formClass.hInstance = instance;
    formClass.hIcon = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0));
    formClass.hIconSm = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    formClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&formClass);
  }();
  // A window that is to live in the host's window has the host's DPI
  // awareness, as Windows requires of a child window.
  if (const Startup start = ReadCommandLine(arguments); start.hosted) {
    if (const HWND host = HostHandle(start.hostWindow); ::IsWindow(host)) {
      ::SetThreadDpiAwarenessContext(::GetWindowDpiAwarenessContext(host));
    }
  }
  ::CreateWindowExW(kStandAloneExStyle, MAKEINTATOM(registered), Wide(design::kCaption).c_str(),
                    kStandAloneStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                    instance_, this);
  if (!window_) throw Error("No se puede crear la ventana del programa");
  BuildComponents();
  Layout(static_cast<int>(::GetDpiForWindow(window_)));
  logic_.FormCreate(arguments);
}

TMForm::~TMForm() {
  if (window_) {
    destroying_ = ending_ = true;
    ::DestroyWindow(window_);
  }
  for (const auto& [design, font] : fonts_) ::DeleteObject(font);
  for (HICON glyph : glyphs_) {
    if (glyph) ::DestroyIcon(glyph);
  }
}

void TMForm::BuildComponents() {
  Component(design::Component::MForm) = window_;
  // Created topmost first: the direction panels lie above the strip.
  for (const design::PanelDesign& panel : design::kPanels) {
    Component(panel.name) = CreateGradientPanel(instance_, window_, panel);
  }
  for (const design::LabelDesign& label : design::kLabels) {
    const DWORD wrap = label.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    Component(label.name) = ::CreateWindowExW(
        0, L"STATIC", Wide(label.text).c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX | wrap, 0, 0, 0,
        0, Component(label.panel), IdOf(label.name), instance_, nullptr);
  }
  for (const design::ButtonDesign& button : design::kButtons) {
    Component(button.name) = ::CreateWindowExW(
        0, L"BUTTON", Wide(button.text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
        0, 0, 0, 0, Component(button.panel), IdOf(button.name), instance_, nullptr);
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (design::CarriesHelpContext(static_cast<design::Component>(i))) {
      ::SetWindowContextHelpId(components_[i], design::kHelpContext);
    }
  }
}

HFONT TMForm::FontFor(const design::Font& font) {
  for (const auto& [made, handle] : fonts_) {
    if (made.typeface == font.typeface && made.pixels == font.pixels && made.bold == font.bold) {
      return handle;
    }
  }
  // The raster MS Sans Serif comes in a few sizes only; at other DPIs its
  // TrueType successor, drawn to the same design, scales.
  const wchar_t* face = font.typeface == design::Typeface::Arial ? L"Arial"
                        : dpi_ == 96                             ? L"MS Sans Serif"
                                                                 : L"Microsoft Sans Serif";
  const HFONT handle =
      ::CreateFontW(-ScaledToDpi(font.pixels, dpi_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                    FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
  fonts_.emplace_back(font, handle);
  return handle;
}

void TMForm::Layout(int dpi) {
  dpi_ = dpi;
  // The fonts and glyphs of the old DPI go once the controls have new ones.
  const auto oldFonts = std::exchange(fonts_, {});
  const auto oldGlyphs = glyphs_;
  const int glyphSize = ScaledToDpi(16, dpi);
  auto load = [&](int id) {
    return static_cast<HICON>(
        ::LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_ICON, glyphSize, glyphSize, 0));
  };
  glyphs_ = {load(IDI_CHECK_MARK), load(IDI_DOOR)};

  auto place = [dpi](HWND window, design::Rect rect) {
    const ScreenRect at = Scaled(rect, dpi);
    ::SetWindowPos(window, nullptr, at.left, at.top, at.width, at.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (const design::PanelDesign& panel : design::kPanels) {
    place(Component(panel.name), panel.name == filling_ ? kClientArea : panel.place);
  }
  for (const design::LabelDesign& label : design::kLabels) {
    place(Component(label.name), label.place);
    ::SendMessageW(Component(label.name), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(label.font)),
                   FALSE);
  }
  for (const design::ButtonDesign& button : design::kButtons) {
    const HWND control = Component(button.name);
    place(control, button.place);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(design::kWindowFont)),
                   FALSE);
    if (button.glyph != design::Glyph::None) {
      ::SendMessageW(control, BM_SETIMAGE, IMAGE_ICON,
                     reinterpret_cast<LPARAM>(glyphs_[button.glyph == design::Glyph::Door]));
    }
  }
  const ScreenRect client = Scaled(kClientArea, dpi);
  RECT outer{0, 0, client.width, client.height};
  if (!host_) {
    ::AdjustWindowRectExForDpi(&outer, kStandAloneStyle, FALSE, kStandAloneExStyle,
                               static_cast<UINT>(dpi));
  }
  ::SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(window_, nullptr, TRUE);
  for (const auto& [design, font] : oldFonts) ::DeleteObject(font);
  for (HICON glyph : oldGlyphs) {
    if (glyph) ::DestroyIcon(glyph);
  }
}

void TMForm::Show() {
  ::ShowWindow(window_, SW_SHOW);
  // The focus frame shows from the start where Enter and Space act.
  ::SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  if (focus_) ::SetFocus(focus_);
  ::UpdateWindow(window_);
}

bool TMForm::PreTranslate(const MSG& message) {
  if (!window_ || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0,
             alt = ::GetKeyState(VK_MENU) < 0;
  if (message.message == WM_KEYDOWN && !ctrl && !alt) {
    if (message.wParam == VK_TAB) {
      MoveFocus(shift);
      return true;
    }
    const bool onButton = ::SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0) &
                          (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    if (message.wParam == VK_RETURN && onButton) {
      ::SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      return true;
    }
    if (message.wParam == VK_F1 && !shift) {
      logic_.HelpRequested(HelpContextOf(message.hwnd));
      return true;
    }
  }
  if (message.message == WM_SYSCHAR) {
    const auto key = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(message.wParam)));
    for (const design::ButtonDesign& button : design::kButtons) {
      const HWND control = Component(button.name);
      if (AccessKeyOf(button.text) == key && ::IsWindowVisible(control) &&
          ::IsWindowEnabled(control)) {
        ::SendMessageW(control, BM_CLICK, 0, 0);
        return true;
      }
    }
  }
  return false;
}

void TMForm::MoveFocus(bool backwards) {
  std::vector<HWND> stops;
  for (const design::ButtonDesign& button : design::kButtons) {
    const HWND control = Component(button.name);
    if (::IsWindowVisible(control) && ::IsWindowEnabled(control)) stops.push_back(control);
  }
  if (stops.empty()) return;
  const auto count = stops.size();
  std::size_t at = std::find(stops.begin(), stops.end(), ::GetFocus()) - stops.begin();
  at = at == count ? 0 : (backwards ? at + count - 1 : at + 1) % count;
  ::SetFocus(stops[at]);
  ::SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

int TMForm::HelpContextOf(HWND window) const {
  for (HWND at = window; at; at = at == window_ ? nullptr : ::GetParent(at)) {
    if (const DWORD context = ::GetWindowContextHelpId(at)) return static_cast<int>(context);
  }
  return 0;
}

void TMForm::Clicked(int controlId) {
  using design::Component;
  if (controlId == design::ControlId(Component::BExportar)) logic_.BExportarClick();
  if (controlId == design::ControlId(Component::BImportar)) logic_.BImportarClick();
  if (controlId == design::ControlId(Component::Button1)) logic_.Button1Click();
  if (controlId == design::ControlId(Component::BClose)) ::SendMessageW(window_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK TMForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<TMForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    form = static_cast<TMForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->window_ = window;
  }
  if (!form) return ::DefWindowProcW(window, message, wParam, lParam);
  // No error may cross the system's frames: every one ends in the report.
  try {
    return form->Handle(message, wParam, lParam);
  } catch (const std::exception& error) {
    form->Report(MessageOf(error));
    return 0;
  }
}

LRESULT TMForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_;
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) Clicked(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      logic_.FormClose();
      destroying_ = true;
      ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (!destroying_) {
        // Not closed here: the host's window has gone and taken it along.
        destroying_ = true;
        logic_.HostGone();
      } else if (!ending_) {
        ::PostQuitMessage(0);
      }
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    case WM_SETCURSOR:
      if (ui_->waiting()) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (const HWND focused = ::GetFocus(); focused && ::IsChild(window, focused)) {
          focus_ = focused;
        }
      }
      break;
    case WM_SETFOCUS:
      // The window itself takes no keys: one of its controls does.
      if (focus_ && ::IsWindowEnabled(focus_)) ::SetFocus(focus_);
      return 0;
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DPICHANGED_AFTERPARENT:
      Layout(static_cast<int>(::GetDpiForWindow(window)));
      return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void TMForm::ShowError(const std::string& text) {
  const bool ownable = window_ && !destroying_ && ::IsWindowVisible(window_);
  ShowMessageBox(ownable ? window_ : nullptr, text, true);
}

HostWindowState TMForm::WatchHost(std::uint32_t hostWindow) {
  const HWND host = HostHandle(hostWindow);
  if (!::IsWindow(host)) return HostWindowState::Missing;
  host_ = host;
  hostWatch_ = std::make_unique<HostWatch>(instance_, host_, [this] { logic_.HostGone(); });
  return HostWindowState::Present;
}

// The window becomes a child of the host's window, at its top-left corner,
// without a border, keeping its size.
void TMForm::EmbedIn(std::uint32_t hostWindow) {
  LONG_PTR style = ::GetWindowLongPtrW(window_, GWL_STYLE);
  style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_DLGFRAME);
  ::SetWindowLongPtrW(window_, GWL_STYLE, style | WS_CHILD | WS_CLIPSIBLINGS);
  ::SetWindowLongPtrW(window_, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
  ::SetParent(window_, HostHandle(hostWindow));
  Layout(static_cast<int>(::GetDpiForWindow(window_)));
  ::SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TMForm::ShowOnly(Startup::Panel direction) {
  ::ShowWindow(Component(design::OtherPanelOf(direction)), SW_HIDE);
  filling_ = design::PanelOf(direction);
  const ScreenRect client = Scaled(kClientArea, dpi_);
  ::SetWindowPos(Component(filling_), HWND_TOP, 0, 0, client.width, client.height, SWP_NOACTIVATE);
  // The strip lies covered: its buttons take no focus.
  ::EnableWindow(Component(design::Component::BClose), FALSE);
  ::EnableWindow(Component(design::Component::Button1), FALSE);
}

void TMForm::PlaceOnScreen() {
  RECT outer;
  ::GetWindowRect(window_, &outer);
  const POINT designed{ScaledToDpi(design::kStandAloneLeft, dpi_),
                       ScaledToDpi(design::kStandAloneTop, dpi_)};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromPoint(designed, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const ScreenRect placed =
      FitInside({designed.x, designed.y, outer.right - outer.left, outer.bottom - outer.top},
                {work.left, work.top, work.right - work.left, work.bottom - work.top});
  ::SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMForm::FocusFirstControl() {
  auto shown = [](HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; };
  for (const design::ButtonDesign& button : design::kButtons) {
    const HWND control = Component(button.name);
    if (shown(control) && shown(Component(button.panel)) && ::IsWindowEnabled(control)) {
      focus_ = control;
      break;
    }
  }
  if (focus_ && ::IsWindowVisible(window_)) ::SetFocus(focus_);
}

void TMForm::EndProgram() {
  ending_ = true;
  ui_->Silence();
  if (window_ && !destroying_ && ::IsWindow(window_)) {
    destroying_ = true;
    ::DestroyWindow(window_);
  }
  ::PostQuitMessage(0);
}

}  // namespace tv
