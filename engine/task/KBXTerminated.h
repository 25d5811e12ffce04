#pragma once
// The calculation thread's stop: raised by its logger's calls once the thread has been told to stop.
// It carries nothing and is deliberately not a std::exception, so it passes handlers of those.

namespace ZEFA::KBX {

struct KBXTerminated {};

} // namespace ZEFA::KBX
