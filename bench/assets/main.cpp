// Serving the main bundle from the embedded table, its first request (one
// Brotli decode, kept) and a repeated one (the kept bytes) apart, against
// reading the same uncompressed file from disk, measured in the same run. Times are the
// thread's CPU time (user + system), so other load on the machine does not
// skew the ratio; wall-clock medians are printed beside them.
#include <brotli/decode.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app_context.hpp"
#include "asset_server.hpp"
#include "generated/web_assets.hpp"

namespace {

double thread_cpu_us() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

double wall_us() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One open, one size query, one read into a buffer of that size.
std::string read_from_disk(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

struct Timing {
  double cpu_us;   // median CPU time per call
  double wall_us;  // median wall time per call
};

template <class F>
Timing measure(int rounds, F&& call) {
  for (int i = 0; i < 5; ++i) call();
  std::vector<double> cpu, wall;
  for (int i = 0; i < rounds; ++i) {
    double c0 = thread_cpu_us(), w0 = wall_us();
    call();
    cpu.push_back(thread_cpu_us() - c0);
    wall.push_back(wall_us() - w0);
  }
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

void print(const char* what, Timing t) {
  std::printf("%-52s %9.1f us CPU  %9.1f us wall\n", what, t.cpu_us, t.wall_us);
}

}  // namespace

int main() {
  druvo::AppContext ctx = druvo::build_app_context(druvo::AssetTable(druvo::generated::web_asset_table()));

  // The main bundle: the largest "/assets/index-*.js".
  const druvo::AssetTableData& data = ctx.assets.data();
  const druvo::AssetEntry* bundle = nullptr;
  for (const auto& e : data.entries) {
    if (e.key.starts_with("/assets/index-") && e.key.ends_with(".js") &&
        (!bundle || data.streams[e.stream].original_size > data.streams[bundle->stream].original_size)) {
      bundle = &e;
    }
  }
  if (!bundle) {
    std::fprintf(stderr, "bench_assets: the embedded front end has no main bundle\n");
    return 1;
  }
  const std::string key(bundle->key);
  const std::string disk_path = std::string(DRUVO_WEB_DIST) + key;
  const auto& stream = data.streams[bundle->stream];

  std::size_t sink = 0;
  const int rounds = 300;
  // A request after the first: the table hands out the bytes it kept.
  (void)ctx.assets.get(key);
  Timing repeated = measure(rounds, [&] { sink += druvo::resolve_asset(ctx, key)->bytes->size(); });
  // The first request of a table: one decode, kept for later requests.
  Timing first = measure(rounds, [&] { sink += druvo::AssetTable(data).get(key)->size(); });
  // One Brotli decode of the stream on its own, into a buffer of its size.
  Timing decode = measure(rounds, [&] {
    std::string out(stream.original_size, '\0');
    std::size_t size = out.size();
    BrotliDecoderDecompress(stream.size, reinterpret_cast<const std::uint8_t*>(stream.bytes), &size,
                            reinterpret_cast<std::uint8_t*>(out.data()));
    sink += size;
  });
  Timing disk = measure(rounds, [&] { sink += read_from_disk(disk_path).size(); });
  Timing host_page = measure(rounds, [&] { sink += druvo::resolve_asset(ctx, "/")->bytes->size(); });

  std::printf("main bundle %s: %zu bytes, %zu compressed (%.1f%%)\n", key.c_str(), stream.original_size, stream.size,
              100.0 * static_cast<double>(stream.size) / static_cast<double>(stream.original_size));
  print("embedded, repeated request (kept bytes)", repeated);
  print("embedded, first request (one decode, kept)", first);
  print("  one Brotli decode alone", decode);
  print("disk: read the uncompressed file (page cache)", disk);
  print("host page with fresh nonces and its policy", host_page);
  std::printf("ratio repeated / disk read: %.2f (CPU), %.2f (wall); goal at most 2\n", repeated.cpu_us / disk.cpu_us,
              repeated.wall_us / disk.wall_us);
  std::printf("ratio first / (disk read + one decode): %.2f (CPU), %.2f (wall); goal at most 2\n",
              first.cpu_us / (disk.cpu_us + decode.cpu_us), first.wall_us / (disk.wall_us + decode.wall_us));
  return sink == 0 ? 1 : 0;
}
