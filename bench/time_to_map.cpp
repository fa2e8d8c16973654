// Starts a program and measures the time from its exec to the first top-level
// window mapped on the screen (with a window manager, the frame around it), then
// ends the program and reports its peak resident memory.
//   time_to_map PROGRAM [ARGUMENT...]
// Prints "<milliseconds> <peak RSS in KiB>"; exit status 2 on trouble.
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
  if (argc < 2) {
    std::fprintf(stderr, "usage: time_to_map PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "time_to_map: cannot open the display\n");
    return 2;
  }
  // Every window mapped as a child of the root: a top-level window, or the
  // frame the window manager maps around one.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0)
    return 2;
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  bool mapped = false;
  const int fd = ConnectionNumber(display);
  while (!mapped) {
    while (!mapped && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      mapped = event.type == MapNotify;
    }
    if (mapped)
      break;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) {
      std::fprintf(stderr, "time_to_map: no window within 10 s\n");
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return 2;
    }
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;

  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  std::printf("%.2f %ld\n", std::chrono::duration<double, std::milli>(elapsed).count(),
              usage.ru_maxrss);
  return 0;
}
