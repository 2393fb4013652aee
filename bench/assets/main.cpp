// Serving the main bundle from the embedded table (lookup + Brotli
// decompression, as every request does) against reading the same
// uncompressed file from disk, measured in the same run.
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

using Clock = std::chrono::steady_clock;

// One open, one size query, one read into a buffer of that size.
std::string read_from_disk(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Median microseconds per call over `rounds` calls, after a few warm-ups.
template <class F>
double median_us(int rounds, F&& call) {
  for (int i = 0; i < 3; ++i) call();
  std::vector<double> samples;
  samples.reserve(rounds);
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    call();
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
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
  const int rounds = 200;
  double embedded = median_us(rounds, [&] { sink += druvo::resolve_asset(ctx, key)->bytes.size(); });
  double disk = median_us(rounds, [&] { sink += read_from_disk(disk_path).size(); });
  double host_page = median_us(rounds, [&] { sink += druvo::resolve_asset(ctx, "/")->bytes.size(); });

  std::printf("main bundle %s: %zu bytes, %zu compressed (%.1f%%)\n", key.c_str(), stream.original_size, stream.size,
              100.0 * static_cast<double>(stream.size) / static_cast<double>(stream.original_size));
  std::printf("embedded (lookup + decompress), median per request: %.1f us\n", embedded);
  std::printf("disk read of the uncompressed file, median per request: %.1f us\n", disk);
  std::printf("host page with its policy, median per request: %.1f us\n", host_page);
  std::printf("ratio embedded / disk: %.2f\n", embedded / disk);
  return sink == 0 ? 1 : 0;
}
