// hamlet: the game in a window, or headless, driven by a script or the monkey.
#include <cstdio>
#include <iostream>
#include <optional>

#include "desktop/CommandLine.h"
#include "desktop/FrontEnd.h"
#include "desktop/Monkey.h"
#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    using namespace desktop;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "hamlet: %s\n%s", cl.error.c_str(), usageText());
        return 2;
    }
    if (cl.options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    // The terminal shows what needs attention; --log FILE keeps every line.
    engine::Log::setConsoleLevel(cl.options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    // The whole script is read and checked before the game starts; "-" is the
    // interactive mode, which runs each line of the standard input as it comes.
    const bool interactive = cl.options.script == "-";
    ParsedScript script;
    if (!cl.options.script.empty() && !interactive) {
        std::string text, error;
        if (!readScriptFile(cl.options.script, text, error)) {
            std::fprintf(stderr, "hamlet: %s\n", error.c_str());
            return 1;
        }
        script = parseScript(text);
        if (script.error) {
            std::fprintf(stderr, "%s:%lld: %s\n", cl.options.script.c_str(),
                         static_cast<long long>(script.error->line), script.error->message.c_str());
            return 1;
        }
    }

    installInterruptHandlers();
    FrontEnd front(cl.options);
    // The driver and the monkey listen from the start: what the launch itself logs
    // (a damaged save, an error while the start scene is built) counts too.
    std::optional<ScriptRunner> runner;
    if (!cl.options.script.empty())
        runner.emplace(front, interactive ? std::string("stdin") : cl.options.script,
                       std::move(script.commands));
    std::string error;
    if (!front.init(error)) {
        std::fprintf(stderr, "hamlet: %s\n", error.c_str());
        // Started from a desktop there is no terminal to read (a second launch on the same save, say).
        if (!cl.options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hamlet cannot start", error.c_str(), nullptr);
        return 1;
    }
    std::optional<Monkey> monkey;
    if (cl.options.monkeyEvents) monkey.emplace(front, *cl.options.monkeyEvents, front.seed());
    try {
        front.launch();
        if (runner && interactive) return runner->runInteractive(std::cin, std::cout);
        if (runner) return runner->run();
        if (monkey) return monkey->run();
        if (cl.options.headless) return front.runHeadless();
        return front.runInteractive();
    } catch (const GameCannotRun& e) {
        std::fprintf(stderr, "hamlet: the game cannot run: %s\n", e.what());
        if (!cl.options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hamlet cannot run", e.what(), nullptr);
        return 1;
    } catch (const std::exception& e) {
        // The engine contains the game's own exceptions; this is the front end failing.
        std::fprintf(stderr, "hamlet: stopped by an unexpected error: %s\n", e.what());
        return 1;
    }
}
