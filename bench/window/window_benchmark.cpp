// The window run offscreen, each step against the engine's own time for the same list in the
// same run. A press of "Unpatch!" at 100,000, 1,000,000 and 2,000,000 Plain Text output lines
// with Ctrl+A, Ctrl+C of the result; and what a user does with the engine benchmark's 500-entry
// Tarrow list (2,047,500 output lines): the press until Text2 has painted with its peak memory,
// the first key typed into the result, Ctrl+A then Delete, Ctrl+A, Ctrl+C, and pasting the
// result into Text1 until it has painted.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "bench/engine/workloads.h"
#include "engine/unpatch.h"
#include "window/qt/form1.h"
#include "window/qt/text_box.h"

namespace {

using quernel::TextBox;

// Plain Text repeater codes of at most FFF lines each, adding up to `lines` output lines.
std::string PlainInput(int lines) {
    std::string input;
    char line[64];
    int address = 0x100000;
    for (int left = lines; left > 0; left -= 0xFFF, address += 0x2000) {
        std::snprintf(line, sizeof line, "500%03X02 0001\r\n80%06X 0000\r\n", std::min(left, 0xFFF),
                      address);
        input += line;
    }
    input.resize(input.size() - 2);  // a last CR LF would add an empty line to the output
    return input;
}

// A field of /proc/self/status in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

// Starts a new peak: the kernel's high-water mark of resident memory falls back to what is in use.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Cost {
    double seconds;
    double peak_bytes;  // above what was in use before
};

// Runs a step once, timing it and taking the peak of resident memory it adds.
Cost Measure(const std::function<void()>& step) {
    ResetPeakMemory();
    const double before = StatusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    step();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return {seconds, StatusBytes("VmHWM") - before};
}

// The fastest of five runs: on a shared machine other work only ever adds time, by up to several
// times over, so the fastest run of each side is what is compared.
double EngineSeconds(quernel::UnpatchMode mode, const std::string& input) {
    double seconds[5];
    for (double& run : seconds) {
        run = Measure([&] {
                  const std::string output = quernel::Unpatch(mode, input);
                  benchmark::DoNotOptimize(output.data());
              }).seconds;
    }
    return *std::min_element(std::begin(seconds), std::end(seconds));
}

struct Window {
    Window() {
        form1.show();
        text1 = form1.findChild<TextBox*>("Text1");
        text2 = form1.findChild<TextBox*>("Text2");
        command1 = form1.findChild<QPushButton*>("Command1");
    }
    quernel::Form1 form1;
    TextBox* text1;
    TextBox* text2;
    QPushButton* command1;
};

// Made and destroyed by main, within the application's life.
Window* the_window = nullptr;

Window& TheWindow() {
    return *the_window;
}

// Text1 holds `input`, the format is chosen, and Text2 is empty and painted.
void Prepare(Window& window, quernel::UnpatchMode mode, const std::string& input) {
    const char* option = mode == quernel::UnpatchMode::TarrowFormat ? "Option1" : "Option2";
    window.form1.findChild<QRadioButton*>(option)->setChecked(true);
    window.text1->SetCodeListText(input);
    window.text2->SetCodeListText({});
    QApplication::processEvents();
}

// The costs of a step's runs: the fastest time and the highest peak of memory.
struct Costs {
    void Add(const Cost& cost) {
        seconds = std::min(seconds, cost.seconds);
        peak_bytes = std::max(peak_bytes, cost.peak_bytes);
    }
    double seconds = std::numeric_limits<double>::infinity();
    double peak_bytes = 0;
};

// What a step costs next to the engine's own time for the same list, with the step's peak memory
// next to the size of the result.
void Report(benchmark::State& state, double engine, const Costs& costs, std::size_t output) {
    state.counters["engine_ms"] = engine * 1e3;
    state.counters["x_engine"] = costs.seconds / engine;
    state.counters["peak_MB"] = costs.peak_bytes / 1e6;
    state.counters["output_MB"] = static_cast<double>(output) / 1e6;
    state.counters["peak_x_output"] = costs.peak_bytes / static_cast<double>(output);
}

// A key as the user types it, through the application and the box's own handling.
void SendKey(QWidget* to, QKeyCombination key) {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                    key.key() == Qt::Key_X ? "x" : "");
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(to, &release);
}

const QKeyCombination kSelectAll(Qt::ControlModifier, Qt::Key_A);
const QKeyCombination kCopy(Qt::ControlModifier, Qt::Key_C);
const QKeyCombination kPaste(Qt::ControlModifier, Qt::Key_V);

// The press until Text2 has painted.
void RunPress(benchmark::State& state, quernel::UnpatchMode mode, const std::string& input) {
    Window& window = TheWindow();
    const double engine = EngineSeconds(mode, input);
    Costs costs;
    for (auto _ : state) {
        Prepare(window, mode, input);
        const Cost cost = Measure([&] {
            window.command1->click();
            window.text2->repaint();
        });
        costs.Add(cost);
        state.SetIterationTime(cost.seconds);
    }
    Report(state, engine, costs, window.text2->CodeListText().size());
}

// Ctrl+A, Ctrl+C in Text2 after a press, and the paste target's read of the clipboard's text.
void RunCopy(benchmark::State& state, quernel::UnpatchMode mode, const std::string& input) {
    Window& window = TheWindow();
    const double engine = EngineSeconds(mode, input);
    Prepare(window, mode, input);
    window.command1->click();
    window.text2->setFocus();
    Costs costs;
    for (auto _ : state) {
        QApplication::clipboard()->clear();
        const Cost cost = Measure([&] {
            SendKey(window.text2, kSelectAll);
            SendKey(window.text2, kCopy);
            const QString pasted = QApplication::clipboard()->text();
            benchmark::DoNotOptimize(pasted.constData());
        });
        costs.Add(cost);
        state.SetIterationTime(cost.seconds);
    }
    Report(state, engine, costs, window.text2->CodeListText().size());
}

// A step in Text2 after a press of the Tarrow list, each time on a fresh result, until painted.
void RunOnTarrowResult(benchmark::State& state, const std::function<void(Window&)>& step) {
    const quernel::bench::Workload workload = quernel::bench::BulkTarrow();
    Window& window = TheWindow();
    const double engine = EngineSeconds(workload.mode, workload.input);
    Costs costs;
    std::size_t result = 0;
    for (auto _ : state) {
        Prepare(window, workload.mode, workload.input);
        window.command1->click();
        window.text2->setFocus();
        window.text2->repaint();
        result = window.text2->CodeListText().size();
        const Cost cost = Measure([&] {
            step(window);
            window.text2->repaint();
        });
        costs.Add(cost);
        state.SetIterationTime(cost.seconds);
    }
    Report(state, engine, costs, result);
}

void Press(benchmark::State& state) {
    RunPress(state, quernel::UnpatchMode::PlainText, PlainInput(static_cast<int>(state.range(0))));
}

void SelectAllCopy(benchmark::State& state) {
    RunCopy(state, quernel::UnpatchMode::PlainText, PlainInput(static_cast<int>(state.range(0))));
}

void TarrowPress(benchmark::State& state) {
    const quernel::bench::Workload workload = quernel::bench::BulkTarrow();
    RunPress(state, workload.mode, workload.input);
}

void TarrowFirstKey(benchmark::State& state) {
    RunOnTarrowResult(state, [](Window& window) { SendKey(window.text2, Qt::Key_X); });
}

void TarrowSelectAllDelete(benchmark::State& state) {
    RunOnTarrowResult(state, [](Window& window) {
        SendKey(window.text2, kSelectAll);
        SendKey(window.text2, Qt::Key_Delete);
    });
}

void TarrowSelectAllCopy(benchmark::State& state) {
    const quernel::bench::Workload workload = quernel::bench::BulkTarrow();
    RunCopy(state, workload.mode, workload.input);
}

// The copied result pasted into an empty Text1, until Text1 has painted.
void TarrowPasteIntoText1(benchmark::State& state) {
    const quernel::bench::Workload workload = quernel::bench::BulkTarrow();
    Window& window = TheWindow();
    const double engine = EngineSeconds(workload.mode, workload.input);
    Prepare(window, workload.mode, workload.input);
    window.command1->click();
    window.text2->setFocus();
    SendKey(window.text2, kSelectAll);
    SendKey(window.text2, kCopy);
    Costs costs;
    for (auto _ : state) {
        window.text1->SetCodeListText({});
        window.text1->setFocus();
        window.text1->repaint();
        const Cost cost = Measure([&] {
            SendKey(window.text1, kPaste);
            window.text1->repaint();
        });
        costs.Add(cost);
        state.SetIterationTime(cost.seconds);
    }
    Report(state, engine, costs, window.text1->CodeListText().size());
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100'000)->Arg(1'000'000)->Arg(2'000'000);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}

void Once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}

BENCHMARK(Press)->Apply(Sizes);
BENCHMARK(SelectAllCopy)->Apply(Sizes);
BENCHMARK(TarrowPress)->Apply(Once);
BENCHMARK(TarrowFirstKey)->Apply(Once);
BENCHMARK(TarrowSelectAllDelete)->Apply(Once);
BENCHMARK(TarrowSelectAllCopy)->Apply(Once);
BENCHMARK(TarrowPasteIntoText1)->Apply(Once);

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir runtime_dir;
    qputenv("XDG_RUNTIME_DIR", runtime_dir.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Every large block freshly mapped, as in a program's first press (see the engine benchmark).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Window window;
    the_window = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
