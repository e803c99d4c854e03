// What reading an override corpus costs when its lines are hostile rather than typical: the time of
// reading the text field of one long line full of escapes, side by side with a line of the same
// length without any, and the peak memory of reading whole override files of several kinds.
//
//   cmake --preset default && cmake --build --preset default --target bench_overrides
//   build/default/bench/bench_overrides

#include "bench/CorpusGenerator.h"
#include "bench/PeakMemory.h"
#include "bench/RatioReporter.h"
#include "horoscope/CorpusReader.h"
#include "jokes/JokeCorpus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr qsizetype LineUnits = 2'400'000;
constexpr double TargetTimeRatio = 2.0;
// "About 3x the file": a file that is one long text needs its bytes and their UTF-16 copy at once,
// which is 3x before the few bytes of the record around it.
constexpr double TargetMemoryFactor = 3.0;
constexpr double TargetMemorySlack = 1.01;

// One record whose text is the body repeated to the line's length.
QString RecordLine(QStringView body)
{
    const QString head = QStringLiteral(R"({"content_type": "joke", "week_start": "2026-03-23", "text": ")");
    const QString tail = QStringLiteral(R"(", "source_file": "x.txt", "root": "r"})");
    return head + body.toString().repeated((LineUnits - head.size() - tail.size()) / body.size()) + tail;
}

// Every unit of the text is part of an escape pair, and no escaped quote comes before the closing
// quote, which is as far away as it can be.
const QString& EscapeDenseLine()
{
    static const QString line = RecordLine(uR"(\n\\\t\/\r)");
    return line;
}

const QString& EscapeFreeLine()
{
    static const QString line = RecordLine(u"plain text");
    return line;
}

void ReadTextField(benchmark::State& state, const QString& line)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AstroCore::JsonStringField(line, u"text"));
    state.SetBytesProcessed(state.iterations() * line.size() * qsizetype(sizeof(QChar)));
}

void BM_EscapeDenseField(benchmark::State& state)
{
    ReadTextField(state, EscapeDenseLine());
}

void BM_EscapeFreeField(benchmark::State& state)
{
    ReadTextField(state, EscapeFreeLine());
}

// Override files of the kinds that stress the reader differently, each about the same size.
struct OverrideKind
{
    const char* name;
    QByteArray (*content)();
};

constexpr qsizetype OverrideBytes = 24'000'000;

QByteArray Repeated(const QByteArray& piece)
{
    return piece.repeated(OverrideBytes / piece.size());
}

const OverrideKind OverrideKinds[] = {
    {"only line feeds", [] { return Repeated("\n"); }},
    {"only CR LF", [] { return Repeated("\r\n"); }},
    {"blank lines of spaces", [] { return Repeated("  \n"); }},
    {"production-like jokes", [] { return Repeated(Bench::GenerateJokeDocument()); }},
    {"one escape-dense line", [] { return EscapeDenseLine().toUtf8() + '\n'; }},
    {"one escape-free line", [] { return EscapeFreeLine().toUtf8() + '\n'; }},
};

// Reads each kind of file as a request reads jokes.jsonl, from the folder "data" of a program folder,
// and reports its peak heap growth.
void PrintOverridePeaks()
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    if (!QDir(folder.path()).mkpath(QStringLiteral("data")))
        throw std::runtime_error("no data folder");
    const QString path = QDir(folder.path()).filePath(QStringLiteral("data/jokes.jsonl"));
    std::printf("Peak heap growth of reading an override file, against the file's size:\n");
    for (const OverrideKind& kind : OverrideKinds) {
        const QByteArray content = kind.content();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot write the override file");
        file.close();
        qsizetype jokes = 0;
        const qint64 peak = Bench::PeakHeapGrowth([&] { jokes = JokeCore::LoadJokes(folder.path()).size(); });
        if (peak < 0) {
            std::printf("  %-24s not available in this build\n", kind.name);
            continue;
        }
        const double factor = double(peak) / double(content.size());
        std::printf("  %-24s %6.1f MB, %6lld jokes: %.3f x (target about %.0f: %s)\n", kind.name,
                    double(content.size()) / 1e6, qlonglong(jokes), factor, TargetMemoryFactor,
                    factor <= TargetMemoryFactor * TargetMemorySlack ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Repetitions in random order, so that other work on the machine weighs on both lines alike; flags
    // given on the command line still win.
    if (!Bench::InitializeWithDefaults(
            argc, argv, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
        return 1;

    PrintOverridePeaks();
    std::fflush(stdout);

    benchmark::RegisterBenchmark("BM_EscapeDenseField", BM_EscapeDenseField)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EscapeFreeField", BM_EscapeFreeField)->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);

    const double dense = reporter.TimingOf("BM_EscapeDenseField").wall;
    const double free = reporter.TimingOf("BM_EscapeFreeField").wall;
    if (dense > 0 && free > 0) {
        const double ratio = dense / free;
        std::printf("\nText field of a %lld-unit line, escape-dense / escape-free: %.1f ms / %.1f ms, "
                    "ratio %.2f (target <= %.1f: %s)\n",
                    qlonglong(LineUnits), dense * 1e3, free * 1e3, ratio, TargetTimeRatio,
                    ratio <= TargetTimeRatio ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
