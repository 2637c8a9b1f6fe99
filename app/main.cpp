/*
 * Turns the command line into one action and its exit code. Parsing comes first, then the log
 * level and the developer tools are set, so both hold for whichever mode is dispatched. The other
 * modes return straight from the switch; a headless run breaks out of it and has its session
 * opened, run and closed here.
 */
#include <iostream>

#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/paths.h"
#include "app/save_commands.h"
#include "app/screenshot_runner.h"
#include "app/window_runner.h"
#include "engine/platform/log.h"
#include "game/devtools/developer_tools.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "mergerow: " << error << "\n";
    return 2;
  }
  using Mode = app::Options::Mode;
  if (options->verbose) engine::Log::SetMinLevel(engine::LogLevel::Debug);
  game::DeveloperTools::SetEnabled(options->developerTools);
  switch (options->mode) {
    case Mode::Help: std::cout << app::UsageText(); return 0;
    case Mode::SaveShow: return app::SaveShow(app::DataDirFor(options->dataDir));
    case Mode::SaveCheck: return app::SaveCheck(app::DataDirFor(options->dataDir));
    case Mode::SaveReset: return app::SaveReset(app::DataDirFor(options->dataDir));
    case Mode::SaveList: return app::SaveList(app::DataDirFor(options->dataDir));
    case Mode::SaveRestore: return app::SaveRestore(app::DataDirFor(options->dataDir), options->restorePoint);
    case Mode::Window: return app::RunWindow(*options, argc > 0 ? argv[0] : nullptr);
    case Mode::Screenshot: return app::RunScreenshot(*options, argc > 0 ? argv[0] : nullptr);
    case Mode::Headless: break;
  }
  app::GameSession session;
  if (!session.Open(*options, argc > 0 ? argv[0] : nullptr, error)) {
    std::cerr << "mergerow: " << error << "\n";
    return 2;
  }
  const int code = app::RunHeadless(session, options->seconds);
  // Close runs whatever the run returned, so the save is still written after a failed one; a
  // recording that fails turns the exit code into 2.
  return session.Close() ? code : 2;
}
