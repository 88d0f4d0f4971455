#include "gradient_panel.h"

#include <algorithm>

namespace tv {
namespace {

constexpr wchar_t kClassName[] = L"TransVormosGradientPanel";

TRIVERTEX Vertex(int x, int y, design::Rgb colour) {
  // GradientFill takes 16 bits a channel.
  return {x,
          y,
          static_cast<COLOR16>(colour.red << 8),
          static_cast<COLOR16>(colour.green << 8),
          static_cast<COLOR16>(colour.blue << 8),
          0};
}

// The top colour at the top row, the middle one halfway down, the bottom one
// at the bottom row.
void PaintGradient(HDC dc, const RECT& area, const design::PanelDesign& design) {
  const int middle = area.top + (area.bottom - area.top) / 2;
  TRIVERTEX vertices[] = {
      Vertex(area.left, area.top, design.top),
      Vertex(area.right, middle, design.middle),
      Vertex(area.left, middle, design.middle),
      Vertex(area.right, area.bottom, design.bottom),
  };
  GRADIENT_RECT halves[] = {{0, 1}, {2, 3}};
  ::GradientFill(dc, vertices, 4, halves, 2, GRADIENT_FILL_RECT_V);
}

void Paint(HWND panel, const design::PanelDesign& design) {
  PAINTSTRUCT paint;
  const HDC screen = ::BeginPaint(panel, &paint);
  RECT area;
  ::GetClientRect(panel, &area);
  const HDC memory = ::CreateCompatibleDC(screen);
  const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max<LONG>(area.right, 1),
                                                  std::max<LONG>(area.bottom, 1));
  const HGDIOBJ previous = ::SelectObject(memory, bitmap);
  PaintGradient(memory, area, design);
  const RECT& dirty = paint.rcPaint;
  ::BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
           memory, dirty.left, dirty.top, SRCCOPY);
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::EndPaint(panel, &paint);
}

COLORREF LabelColour(HWND label) {
  const int id = ::GetDlgCtrlID(label);
  for (const design::LabelDesign& design : design::kLabels) {
    if (design::ControlId(design.name) == id && design.colour) {
      return RGB(design.colour->red, design.colour->green, design.colour->blue);
    }
  }
  return ::GetSysColor(COLOR_WINDOWTEXT);
}

LRESULT CALLBACK PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* design =
      reinterpret_cast<const design::PanelDesign*>(::GetWindowLongPtrW(panel, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      ::SetWindowLongPtrW(
          panel, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_ERASEBKGND:
      return 1;  // the painting covers it all
    case WM_PAINT:
      Paint(panel, *design);
      return 0;
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, LabelColour(reinterpret_cast<HWND>(lParam)));
      return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    case WM_COMMAND:
      return ::SendMessageW(::GetParent(panel), message, wParam, lParam);
  }
  return ::DefWindowProcW(panel, message, wParam, lParam);
}

}  // namespace

HWND CreateGradientPanel(HINSTANCE instance, HWND parent, const design::PanelDesign& design) {
  static const ATOM registered = [instance] {
    WNDCLASSEXW panelClass{};
    panelClass.cbSize = sizeof panelClass;
    panelClass.lpfnWndProc = PanelProcedure;
    panelClass.hInstance = instance;
    panelClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    panelClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&panelClass);
  }();
  // Its labels are drawn over its own painting, so it does not clip them;
  // the panels overlap, so each clips the others.
  return ::CreateWindowExW(
      WS_EX_CONTROLPARENT, MAKEINTATOM(registered), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
      0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(design::ControlId(design.name))), instance,
      const_cast<design::PanelDesign*>(&design));
}

}  // namespace tv
