#pragma once
// Handles, message ids and constants of the platform layer. Numbers that travel
// in files or messages keep the values the original program used on Windows.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

namespace handles {
// The handle table's slots (kept by handles.cpp); a value is
// (generation << 32) | (slot + 1).
struct Slot {
  void* object = nullptr;
  uint32_t generation = 0;
  int kind = 0;
};
extern Slot* slotData;
extern size_t slotCount;
// The object a handle value names, or nullptr when the value never named an
// object of that kind or its object is gone. Inline: drawing looks up a
// context, a pen and a brush for every line.
inline void* lookup(uint64_t value, int kind) {
  const uint32_t index = uint32_t(value);
  if (index == 0 || index > slotCount) return nullptr;
  const Slot& s = slotData[index - 1];
  return s.object && s.generation == uint32_t(value >> 32) && s.kind == kind ? s.object : nullptr;
}
}  // namespace handles

// An opaque handle: a slot of the handle table with a generation. A value is
// never handed out twice in a process's life, so a stale handle fails every
// lookup instead of reaching the object that took its place. Only the
// platform layer, where Impl is complete, can reach the object behind it.
template <class Impl>
class Handle {
 public:
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  static constexpr Handle fromValue(uint64_t v) {
    Handle h;
    h.v_ = v;
    return h;
  }
  constexpr uint64_t value() const { return v_; }
  explicit constexpr operator bool() const { return v_ != 0; }
  friend constexpr bool operator==(Handle a, Handle b) { return a.v_ == b.v_; }
  friend constexpr auto operator<=>(Handle a, Handle b) { return a.v_ <=> b.v_; }
  // The object, or nullptr for a stale or null handle.
  Impl* get() const { return v_ ? static_cast<Impl*>(handles::lookup(v_, Impl::handleKind)) : nullptr; }
  Impl* operator->() const { return get(); }

 private:
  uint64_t v_ = 0;
};

struct WindowImpl;
struct MenuImpl;
using Hwnd = Handle<WindowImpl>;
using Hmenu = Handle<MenuImpl>;
using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using ColorRef = uint32_t;  // 0x00BBGGRR

constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b) {
  return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint16_t loword(uintptr_t v) { return uint16_t(v & 0xFFFF); }
constexpr uint16_t hiword(uintptr_t v) { return uint16_t((v >> 16) & 0xFFFF); }
constexpr LParam makelparam(int lo, int hi) {
  return LParam(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}

// Window messages.
enum : uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_INITMENUPOPUP = 0x0117,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
  WM_DRAWCLIPBOARD = 0x0308,
  WM_CHANGECBCHAIN = 0x030D,
  WM_USER = 0x0400,
};

// Mouse-message key flags in wParam.
enum : uint32_t { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

// Virtual-key codes.
enum : int {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
  VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
  VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
  VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B,
  VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4, VK_RMENU = 0xA5,
};

// Window styles used by the program.
enum : uint32_t {
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_CLIPCHILDREN = 0x02000000,
};
enum : uint32_t { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008 };
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

// Message-box types and results.
enum : uint32_t {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
  MB_APPLMODAL = 0x0000, MB_TASKMODAL = 0x2000,
  MB_TYPEMASK = 0xF, MB_ICONMASK = 0xF0, MB_DEFMASK = 0xF00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Menu flags.
enum : uint32_t {
  MF_STRING = 0x0000, MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
  MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_POPUP = 0x0010, MF_SEPARATOR = 0x0800,
  MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400,
};
enum : uint32_t { TPM_LEFTALIGN = 0x0000, TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002 };

}  // namespace plat

template <class Impl>
struct std::hash<plat::Handle<Impl>> {
  size_t operator()(plat::Handle<Impl> h) const noexcept { return std::hash<uint64_t>()(h.value()); }
};
