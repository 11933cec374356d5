#include "platform/unsdlwin.h"

#include <SDL.h>
#include <cstdlib>
#include <fenv.h>

#include "platform/unkeyque.h"
#include "shared/core/unrunerr.h"

namespace {

// SDL and the display drivers under it compute in floating point with no
// thought of traps; the program's traps are held off while they run.
struct TFLOATHOLD {
  fenv_t ENV;
  TFLOATHOLD() { feholdexcept(&ENV); }
  ~TFLOATHOLD() { fesetenv(&ENV); }
};

SDL_Window* WINDOW = nullptr;
SDL_Renderer* RENDERER = nullptr;
SDL_Texture* TEXTURE = nullptr;
int W = 0, H = 0;

[[noreturn]] void SDLFAIL(const char* WHAT) {
  const std::string REASON = SDL_GetError();
  SDLWINCLOSE();
  RUNERROR("", 0, std::string("a graphics window (") + WHAT + " failed: " + REASON + ")");
}

// The classic PC codes of keys that type no character. Page Down would be
// 81, which reads as "Q"; it gets the code of Ctrl+Page Down (118) instead,
// so that paging never ends a program by accident.
int EXTENDEDCODE(SDL_Keycode K) {
  switch (K) {
    case SDLK_F1: return 59;
    case SDLK_F2: return 60;
    case SDLK_F3: return 61;
    case SDLK_F4: return 62;
    case SDLK_F5: return 63;
    case SDLK_F6: return 64;
    case SDLK_F7: return 65;
    case SDLK_F8: return 66;
    case SDLK_F9: return 67;
    case SDLK_F10: return 68;
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 118;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: return -1;
  }
}

// A key press that SDL does not report as text.
void ONKEYDOWN(const SDL_KeyboardEvent& E) {
  const SDL_Keycode K = E.keysym.sym;
  const bool CTRL = (E.keysym.mod & KMOD_CTRL) != 0;
  if (K == SDLK_ESCAPE) KEYQUEUEPUT(27);
  else if (K == SDLK_RETURN || K == SDLK_KP_ENTER) KEYQUEUEPUT(13);
  else if (K == SDLK_TAB) KEYQUEUEPUT(9);
  else if (K == SDLK_BACKSPACE) KEYQUEUEPUT(8);
  else if (CTRL && K >= SDLK_a && K <= SDLK_z) KEYQUEUEPUT(static_cast<char>(K - SDLK_a + 1));
  else if (EXTENDEDCODE(K) >= 0) {
    KEYQUEUEPUT(0);
    KEYQUEUEPUT(static_cast<char>(EXTENDEDCODE(K)));
  }
}

// Typed text arrives as UTF-8: codes below 256 go in as one character, any
// other character as "?" so that it still counts as a key.
void ONTEXT(const char* TEXT) {
  const unsigned char* P = reinterpret_cast<const unsigned char*>(TEXT);
  while (*P != 0) {
    unsigned CODE = *P;
    int MORE = CODE >= 0xF0 ? 3 : CODE >= 0xE0 ? 2 : CODE >= 0xC0 ? 1 : 0;
    if (MORE > 0) CODE &= 0x3Fu >> MORE;
    ++P;
    for (; MORE > 0 && (*P & 0xC0) == 0x80; --MORE, ++P) CODE = CODE << 6 | (*P & 0x3Fu);
    KEYQUEUEPUT(CODE < 256 ? static_cast<char>(CODE) : '?');
  }
}

}  // namespace

void SDLWINOPEN(int WIDTH, int HEIGHT, const std::string& TITLE) {
  TFLOATHOLD HOLD;
  // Without a display SDL falls back to drivers that show nothing, and a
  // program would wait for keys that nobody can type.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    RUNERROR("", 0, "a display for the graphics window (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) SDLFAIL("SDL_Init");
  const std::string DRIVER = SDL_GetCurrentVideoDriver();
  if (DRIVER == "offscreen" || DRIVER == "dummy") {
    SDLWINCLOSE();
    RUNERROR("", 0, "a display for the graphics window (SDL found only its " + DRIVER + " driver)");
  }
  WINDOW = SDL_CreateWindow(TITLE.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                            HEIGHT, SDL_WINDOW_SHOWN);
  if (WINDOW == nullptr) SDLFAIL("SDL_CreateWindow");
  RENDERER = SDL_CreateRenderer(WINDOW, -1, 0);
  if (RENDERER == nullptr) SDLFAIL("SDL_CreateRenderer");
  TEXTURE = SDL_CreateTexture(RENDERER, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              WIDTH, HEIGHT);
  if (TEXTURE == nullptr) SDLFAIL("SDL_CreateTexture");
  W = WIDTH;
  H = HEIGHT;
  SDL_StartTextInput();
}

void SDLWINSHOW(const unsigned char* PIXELS, const TRGB* PALETTE) {
  TFLOATHOLD HOLD;
  Uint32 ARGB[16];
  for (int I = 0; I < 16; ++I)
    ARGB[I] = 0xFF000000u | Uint32(PALETTE[I].R) << 16 | Uint32(PALETTE[I].G) << 8 | PALETTE[I].B;
  void* DEST;
  int PITCH;
  if (SDL_LockTexture(TEXTURE, nullptr, &DEST, &PITCH) != 0) SDLFAIL("SDL_LockTexture");
  for (int Y = 0; Y < H; ++Y) {
    Uint32* ROW = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(DEST) + static_cast<long>(Y) * PITCH);
    const unsigned char* SRC = PIXELS + static_cast<long>(Y) * W;
    for (int X = 0; X < W; ++X) ROW[X] = ARGB[SRC[X]];
  }
  SDL_UnlockTexture(TEXTURE);
  SDL_RenderCopy(RENDERER, TEXTURE, nullptr, nullptr);
  SDL_RenderPresent(RENDERER);
}

bool SDLWINPUMP(int WAITMS) {
  TFLOATHOLD HOLD;
  bool EXPOSED = false;
  SDL_Event E;
  int GOT = WAITMS > 0 ? SDL_WaitEventTimeout(&E, WAITMS) : SDL_PollEvent(&E);
  while (GOT) {
    switch (E.type) {
      case SDL_TEXTINPUT: ONTEXT(E.text.text); break;
      case SDL_KEYDOWN: ONKEYDOWN(E.key); break;
      case SDL_QUIT: KEYQUEUEPUT(27); break;
      case SDL_WINDOWEVENT:
        if (E.window.event == SDL_WINDOWEVENT_EXPOSED || E.window.event == SDL_WINDOWEVENT_SHOWN ||
            E.window.event == SDL_WINDOWEVENT_RESTORED)
          EXPOSED = true;
        break;
      default: break;
    }
    GOT = SDL_PollEvent(&E);
  }
  return EXPOSED;
}

void SDLWINCLOSE() {
  TFLOATHOLD HOLD;
  if (TEXTURE != nullptr) SDL_DestroyTexture(TEXTURE);
  if (RENDERER != nullptr) SDL_DestroyRenderer(RENDERER);
  if (WINDOW != nullptr) SDL_DestroyWindow(WINDOW);
  TEXTURE = nullptr;
  RENDERER = nullptr;
  WINDOW = nullptr;
  SDL_Quit();
}
