// How long a horoscope request and a joke request take from compiled-in corpora of production size,
// measured in turns with their floor: inflating the same zlib streams and decoding their UTF-8, the work
// that no request can avoid. The ratio of the two tells what the program's own parsing, composing
// and writing cost. Also reports the peak memory of one request of each kind.
//
//   cmake --preset default && cmake --build --preset default --target bench_requests
//   build/default/bench/bench_requests

#include "bench/CorpusGenerator.h"
#include "bench/EmbeddedChunks.h"
#include "bench/PeakMemory.h"
#include "bench/RatioReporter.h"
#include "horoscope/EmbeddedCorpus.h"
#include "horoscope/HoroscopeCorpora.h"
#include "horoscope/HoroscopeFile.h"
#include "jokes/JokeCorpus.h"
#include "jokes/JokeFile.h"
#include "jokes/JokeSelection.h"
#include "platform/Utf8.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <time.h>

namespace {

using AstroCore::ChunkArray;

const QDate Week(2026, 3, 30);
const QString InstallationId = QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
constexpr int JokeCount = 20;

struct Corpora
{
    Bench::EmbeddedChunks weekly;
    Bench::EmbeddedChunks daily;
    Bench::EmbeddedChunks jokes;
};

const Corpora& ProductionSizeCorpora()
{
    static const Corpora corpora{Bench::EmbeddedChunks(Bench::GenerateWeeklyDocument()),
                                 Bench::EmbeddedChunks(Bench::GenerateDailyDocument()),
                                 Bench::EmbeddedChunks(Bench::GenerateJokeDocument())};
    return corpora;
}

QString OutputPath(QStringView fileName)
{
    static const QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    return QDir(folder.path()).filePath(fileName.toString());
}

// AstroCore::GenerateHoroscopeFile with both corpora compiled in, minus the installation identifier
// and the folder creation, which take no measurable time.
void HoroscopeRequest(const QString& path, ChunkArray weeklyChunks, ChunkArray dailyChunks)
{
    const QList<AstroCore::TWeeklyItem> weekly =
        AstroCore::ParseWeeklyItems(AstroCore::InflateEmbeddedCorpus(weeklyChunks));
    const QList<AstroCore::TDailyItem> daily =
        AstroCore::ParseDailyItems(AstroCore::InflateEmbeddedCorpus(dailyChunks));
    AstroCore::WriteHoroscopeFile(path, weekly, daily, Week, InstallationId);
}

// JokeCore::GenerateJokesFile with the corpus compiled in, on the same terms.
void JokeRequest(const QString& path, ChunkArray jokeChunks)
{
    const QList<JokeCore::TJokeItem> jokes =
        JokeCore::ParseJokeLines(AstroCore::InflateEmbeddedCorpus(jokeChunks));
    const QList<JokeCore::TJokeItem> selection =
        JokeCore::SelectJokes(jokes, JokeCount, InstallationId, Week);
    JokeCore::WriteJokesFile(path, selection, Week);
}

// The least any request must do with a corpus: inflate its stream straight into a buffer of the
// document's known size and decode the UTF-8.
QString InflateAndDecode(const Bench::EmbeddedChunks& corpus)
{
    QByteArray document(corpus.Document().size(), Qt::Uninitialized);
    uLongf size = uLongf(document.size());
    if (uncompress(reinterpret_cast<Bytef*>(document.data()), &size,
                   reinterpret_cast<const Bytef*>(corpus.Stream().constData()),
                   uLong(corpus.Stream().size())) != Z_OK ||
        qsizetype(size) != document.size())
        throw std::runtime_error("uncompress failed");
    return Platform::DecodeUtf8Strict(document, Platform::ByteOrderMark::Skip);
}

// The wall clock and the processor time of this thread, read together.
Bench::Timing ClocksNow()
{
    timespec processor{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processor);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double>(wall).count(), double(processor.tv_sec) + processor.tv_nsec * 1e-9};
}

template <typename Work> Bench::Timing TimeOf(Work&& work)
{
    const Bench::Timing start = ClocksNow();
    work();
    const Bench::Timing end = ClocksNow();
    return {end.wall - start.wall, end.cpu - start.cpu};
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A request and its floor, one of each in every iteration, in turns of which goes first, so that
// neither always finds the caches as the other left them. Each pair gives a ratio of its own; the
// median of these is the figure, as whatever else the machine does lands on a few pairs, and on the two
// halves of a pair alike.
template <typename Request, typename Floor>
void MeasureSideBySide(benchmark::State& state, qsizetype documentBytes, Request&& request, Floor&& floor)
{
    std::vector<double> requestMs, floorMs, ratios, processorRatios;
    bool requestFirst = true;
    for (auto _ : state) {
        Bench::Timing requestTime, floorTime;
        if (requestFirst)
            requestTime = TimeOf(request);
        floorTime = TimeOf(floor);
        if (!requestFirst)
            requestTime = TimeOf(request);
        requestFirst = !requestFirst;
        requestMs.push_back(requestTime.wall * 1e3);
        floorMs.push_back(floorTime.wall * 1e3);
        ratios.push_back(requestTime.wall / floorTime.wall);
        processorRatios.push_back(requestTime.cpu / floorTime.cpu);
    }
    state.counters["request_ms"] = Median(requestMs);
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["ratio"] = Median(ratios);
    state.counters["cpu_ratio"] = Median(processorRatios);
    state.SetBytesProcessed(state.iterations() * documentBytes);
}

void BM_Horoscope(benchmark::State& state)
{
    const Corpora& corpora = ProductionSizeCorpora();
    const QString path = OutputPath(u"astro_20260330.txt");
    MeasureSideBySide(
        state, corpora.weekly.Document().size() + corpora.daily.Document().size(),
        [&] { HoroscopeRequest(path, corpora.weekly.Chunks(), corpora.daily.Chunks()); },
        [&] {
            benchmark::DoNotOptimize(InflateAndDecode(corpora.weekly));
            benchmark::DoNotOptimize(InflateAndDecode(corpora.daily));
        });
}

void BM_Jokes(benchmark::State& state)
{
    const Corpora& corpora = ProductionSizeCorpora();
    const QString path = OutputPath(u"jokes_20260330.txt");
    MeasureSideBySide(
        state, corpora.jokes.Document().size(), [&] { JokeRequest(path, corpora.jokes.Chunks()); },
        [&] { benchmark::DoNotOptimize(InflateAndDecode(corpora.jokes)); });
}

constexpr double TargetRatio = 1.5;
constexpr double TargetMemoryFactor = 3.0;

// The wall-clock ratio is the one held against the target; the processor-time ratio leaves out the
// wait for the written file to reach the disk, which only the request has.
void PrintRatio(const Bench::RatioReporter& reporter, const char* what, const char* benchmark)
{
    const double ratio = reporter.CounterOf(benchmark, "ratio");
    if (ratio <= 0)
        return;
    std::printf("%s: request %.1f ms, floor %.1f ms, ratio %.2f (target <= %.1f: %s; processor time %.2f)\n",
                what, reporter.CounterOf(benchmark, "request_ms"), reporter.CounterOf(benchmark, "floor_ms"),
                ratio, TargetRatio, ratio <= TargetRatio ? "met" : "MISSED",
                reporter.CounterOf(benchmark, "cpu_ratio"));
}

// What a generated corpus holds next to the production corpus it stands for.
struct ProductionFigures
{
    int records;
    int documentBytes;
    int shortestText;
    int longestText;
};

template <typename Item>
void PrintCorpus(const char* name, const Bench::EmbeddedChunks& corpus, const QList<Item>& items,
                 const ProductionFigures& production)
{
    qsizetype shortest = items.isEmpty() ? 0 : items.first().Text.size();
    qsizetype longest = shortest;
    for (const Item& item : items) {
        shortest = std::min(shortest, item.Text.size());
        longest = std::max(longest, item.Text.size());
    }
    std::printf("%-6s %5lld records (%d), %7lld document bytes (%d), texts of %lld-%lld units (%d-%d), "
                "zlib %.2f : 1, %lld chunks\n",
                name, qlonglong(items.size()), production.records, qlonglong(corpus.Document().size()),
                production.documentBytes, qlonglong(shortest), qlonglong(longest), production.shortestText,
                production.longestText, double(corpus.Document().size()) / double(corpus.Stream().size()),
                qlonglong(corpus.Chunks().size()));
}

// The corpora checked once before anything is timed: the decoder must give back each document.
void PrintCorpora(const Corpora& corpora)
{
    for (const Bench::EmbeddedChunks* corpus : {&corpora.weekly, &corpora.daily, &corpora.jokes}) {
        if (AstroCore::DecodeEmbeddedCorpus(corpus->Chunks()) != QString::fromUtf8(corpus->Document()))
            throw std::runtime_error("a chunk array does not decode to its document");
    }
    std::printf("Generated corpora (production figures in brackets):\n");
    PrintCorpus("weekly", corpora.weekly,
                AstroCore::ParseWeeklyItems(AstroCore::DecodeEmbeddedCorpus(corpora.weekly.Chunks())),
                {3288, 3423798, 232, 627});
    PrintCorpus("daily", corpora.daily,
                AstroCore::ParseDailyItems(AstroCore::DecodeEmbeddedCorpus(corpora.daily.Chunks())),
                {1892, 1243624, 111, 627});
    PrintCorpus("jokes", corpora.jokes,
                JokeCore::ParseJokeLines(AstroCore::DecodeEmbeddedCorpus(corpora.jokes.Chunks())),
                {5104, 2612508, 15, 2275});
}

double Megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

void PrintPeak(const char* what, qint64 bytes, qint64 documentBytes)
{
    if (bytes < 0)
        std::printf("  %s: not available in this build\n", what);
    else
        std::printf("  %s: %.1f MiB, %.2f x the document bytes\n", what, Megabytes(bytes),
                    double(bytes) / double(documentBytes));
}

void PrintRequestPeaks(const char* what, qint64 heap, qint64 resident, qint64 documentBytes)
{
    std::printf("Peak extra memory of one %s: %.1f MiB):\n", what, Megabytes(documentBytes));
    PrintPeak("heap, counted allocations", heap, documentBytes);
    PrintPeak("resident set (VmHWM)", resident, documentBytes);
    if (heap >= 0) {
        const bool met = double(heap) <= TargetMemoryFactor * double(documentBytes);
        std::printf("  target: heap <= %.0f x the document bytes: %s\n", TargetMemoryFactor,
                    met ? "met" : "MISSED");
    }
}

// One request of each kind in this process before any benchmark runs. The first pair is watched
// through the resident set, while the heap still holds little that it could reuse; the second, with
// every one-time initialisation of Qt behind it, through the counted allocations, which are the
// figure held against the target.
void PrintPeakMemory(const Corpora& corpora)
{
    const QString horoscopePath = OutputPath(u"astro_memory.txt");
    const auto horoscope = [&] {
        HoroscopeRequest(horoscopePath, corpora.weekly.Chunks(), corpora.daily.Chunks());
    };
    const QString jokePath = OutputPath(u"jokes_memory.txt");
    const auto joke = [&] { JokeRequest(jokePath, corpora.jokes.Chunks()); };
    const qint64 horoscopeDocuments = corpora.weekly.Document().size() + corpora.daily.Document().size();
    const qint64 jokeDocument = corpora.jokes.Document().size();

    const qint64 horoscopeResident = Bench::PeakResidentGrowth(horoscope);
    const qint64 jokeResident = Bench::PeakResidentGrowth(joke);
    const qint64 horoscopeHeap = Bench::PeakHeapGrowth(horoscope);
    const qint64 jokeHeap = Bench::PeakHeapGrowth(joke);

    PrintRequestPeaks("horoscope request (documents", horoscopeHeap, horoscopeResident, horoscopeDocuments);
    PrintRequestPeaks("joke request (document", jokeHeap, jokeResident, jokeDocument);
}

} // namespace

int main(int argc, char** argv)
{
    // Five repetitions of both benchmarks, in random order; flags given on the command line still win.
    if (!Bench::InitializeWithDefaults(
            argc, argv, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"}))
        return 1;

    const Corpora& corpora = ProductionSizeCorpora();
    PrintCorpora(corpora);
    PrintPeakMemory(corpora);
    std::fflush(stdout);

    benchmark::RegisterBenchmark("BM_Horoscope", BM_Horoscope)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Jokes", BM_Jokes)->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);

    std::printf("\n");
    PrintRatio(reporter, "Horoscope (a)/(b)", "BM_Horoscope");
    PrintRatio(reporter, "Jokes     (c)/(d)", "BM_Jokes");
    benchmark::Shutdown();
    return 0;
}
