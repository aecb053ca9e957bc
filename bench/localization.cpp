// Texts on screen: a key looked up in the selected locale and formatted with a number, and
// the formatter alone on a grouped plural.
#include <benchmark/benchmark.h>

#include "engine/text/Localization.h"

namespace {

void BM_LookUpAndFormat(benchmark::State& state) {
  engine::Engine e;
  engine::Localization* l = engine::Localization::Get();
  l->SelectLocale("pt-BR");
  int coins = 0;
  for (auto _ : state) {
    auto text = l->GetString("General", "common_coins_amount", {coins++ * 37});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_LookUpAndFormat);

void BM_SmartFormatPlural(benchmark::State& state) {
  const engine::NumberCulture es = engine::NumberCulture::ForLanguage("es");
  int n = 0;
  for (auto _ : state) {
    std::string s = engine::SmartFormat("{0:plural:ninguna moneda|{0} moneda|{0:N0} monedas}", {n++}, es);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SmartFormatPlural);

}  // namespace

BENCHMARK_MAIN();
