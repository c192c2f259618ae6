/*
 * Runs the program from start-up to its exit status. RunProgram fills the editor's view table and
 * gives RunUntilEnd a body that calls StartUp and then RunScreens, where the Place one screen
 * returns is the one EnterPlace opens next. That loop is left only by an exception, which
 * RunUntilEnd turns into status 0 or 1. The routine string is shared by reference between the loop
 * and the handler, so the fatal-error screen can name the screen that was running.
 */
#include "shell/program.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/editions.h"
#include "mods/first_run_backup.h"
#include "mods/mod_dialog.h"
#include "mods/mod_files.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "sections/rules/default_relations.h"
#include "sections/rules/section_table.h"
#include "shell/import_export_menu.h"
#include "shell/main_menu.h"
#include "shell/map_file_menus.h"
#include "shell/menu.h"
#include "shell/rules_menus.h"
#include "shell/savegame_menus.h"
#include "views/base_layout_view.h"
#include "views/building_map_view.h"
#include "views/equipment_layout_view.h"
#include "views/profit_calculator.h"
#include "views/vehicle_layout_view.h"
#include "views/vehicle_map_view.h"

namespace quord {

namespace {

static_assert(std::tuple_size_v<std::remove_cv_t<decltype(SectionTable)>> == 29,
              "the section table lists the 29 rules sections");

// One of the two executables as start-up examines it.
struct Executable {
  std::string_view path;       // as the messages show it
  std::string_view file_name;  // as the detection messages name it
  // Gives an index into kEditions, or a negative number for an unknown size, which makes
  // DetectEdition ask the user.
  int (*edition_of_size)(int64_t size);
};

constexpr Executable kCityExecutable = {"Ufoexe\\UFO2P.EXE", "UFO2P.EXE", EditionOfUfoSize};
constexpr Executable kTacticalExecutable = {"Tacexe\\TACP.EXE", "TACP.EXE", EditionOfTacSize};

// The edition of one executable by its size, or as the user chooses it when the size is unknown;
// nothing for the exit choice. A missing executable is a start-up failure.
std::optional<int> DetectEdition(Editor& editor, const Executable& exe) {
  Screen& screen = editor.screen();
  const std::string file_name(exe.file_name);
  const int64_t length = editor.folder.Length(exe.path);
  // An empty file has length 0 too, so it ends here with the same message as a missing one.
  if (length == 0) {
    screen.PrintLine("Error: Couldn't find " + std::string(exe.path) + "!");
    // A used-up key script must be caught here: if it escaped, RunUntilEnd would report status 0
    // instead of the 1 that StartUpFailure gives.
    try {
      editor.console.WaitKey();
    } catch (const ScriptExhausted&) {
      // The program ends either way, and as a failure.
    }
    throw StartUpFailure{};
  }
  const int edition = exe.edition_of_size(length);
  if (edition >= 0) {
    screen.PrintLine(std::string(kEditions[edition].name) + " of " + file_name + " detected.");
    return edition;
  }
  screen.PrintLine("Unknown filesize (" + file_name + "). Warning: problems may occur if you continue!");
  screen.PrintLine("Select version:");
  for (const Edition& known : kEditions) screen.PrintLine(known.prompt_line);
  // The number in this line is fixed text and does not follow the length of kEditions.
  screen.PrintLine("5. Exit");
  return AskEdition(editor);
}

void MakeSaveGameFolder(const GameFolder& folder) {
  if (!folder.IsFolder("Savegame")) folder.CreateFolder("Savegame");
}

// The routine name is set before the screen is called, so an exception thrown inside the screen
// finds it in place. Only the two saved-game menus use part_code.
Place EnterPlace(Editor& editor, const Place& place, std::string& routine) {
  switch (place.kind) {
    case Place::Kind::MainMenu:
      routine = "ShowMainMenu";
      return ShowMainMenu(editor);
    case Place::Kind::CityRulesMenu:
      routine = "ShowCityRulesMenu";
      return ShowCityRulesMenu(editor);
    case Place::Kind::BattleRulesMenu:
      routine = "ShowBattleRulesMenu";
      return ShowBattleRulesMenu(editor);
    case Place::Kind::ImportExportMenu:
      routine = "ShowImportExportMenu";
      return ShowImportExportMenu(editor);
    case Place::Kind::ModDialog:
      routine = "ModDialog";
      return OpenModDialogForExport(editor);
    case Place::Kind::SaveSlotChooser:
      routine = "ShowSaveSlots";
      return ShowSaveSlots(editor);
    case Place::Kind::CitySaveMenu:
      routine = "ShowCitySaveMenu";
      return ShowCitySaveMenu(editor, place.part_code);
    case Place::Kind::TacticalSaveMenu:
      routine = "ShowBattleSaveMenu";
      return ShowBattleSaveMenu(editor, place.part_code);
    case Place::Kind::BuildingMenu:
      routine = "ShowBuildingsMenu";
      return ShowBuildingsMenu(editor);
    case Place::Kind::TileMenu:
      routine = "ShowTilesMenu";
      return ShowTilesMenu(editor);
  }
  // Reached only by a kind that has no case above; routine then keeps the name of the screen
  // before.
  return Place{Place::Kind::MainMenu, 0};
}

// The trampoline: every screen returns the place to go next, so the call depth stays flat however
// many screens the user visits. It ends only by one of the program's ends being thrown.
[[noreturn]] void RunScreens(Editor& editor, Place place, std::string& routine) {
  // For example, Esc in the slot chooser returns MainMenu, and the next turn opens it after the
  // chooser's own call has ended.
  for (;;) place = EnterPlace(editor, place, routine);
}

}  // namespace

std::optional<Place> StartUp(Editor& editor) {
  Screen& screen = editor.screen();
  editor.console.SetTitle(kProgramTitle);
  screen.SetColor(7, 0);
  screen.Cls();

  // The exit choice at either executable returns before the Savegame folder and the backup are
  // made.
  const std::optional<int> ufo_version = DetectEdition(editor, kCityExecutable);
  if (!ufo_version) return std::nullopt;
  editor.UfoVersion = *ufo_version;
  const std::optional<int> tac_version = DetectEdition(editor, kTacticalExecutable);
  if (!tac_version) return std::nullopt;
  editor.TacVersion = *tac_version;

  MakeSaveGameFolder(editor.folder);
  // The editions are used as indexes here, so both must be settled first.
  editor.UfoOffsets = kUfoOffsetTables[editor.UfoVersion];
  editor.TacOffsets = kTacOffsetTables[editor.TacVersion];

  if (!editor.folder.Exists("QUOR'BAK.ORD")) {
    ModDefinition backup;
    ExportCaller caller = ExportCaller::FromDialog;
    // A backup that failed has been taken away again and the user told; the mod dialogue follows.
    if (!FirstRunBackup(editor, backup, caller)) return Place{Place::Kind::ModDialog, 0};
  }
  screen.SetColor(15, 0);
  return Place{Place::Kind::MainMenu, 0};
}

FatalError FatalErrorOf(std::exception_ptr failure, const std::string& routine) {
  try {
    std::rethrow_exception(failure);
  } catch (const RuntimeFault& fault) {
    return {fault.ErrorNumber(), fault.Function(), fault.Line()};
  } catch (const std::bad_alloc&) {
    return {7, routine, 0};  // out of memory
  } catch (const std::out_of_range&) {
    return {9, routine, 0};  // subscript out of range
  } catch (const std::filesystem::filesystem_error&) {
    return {75, routine, 0};  // path/file access error
  } catch (const DataOutsideFile&) {
    return {62, routine, 0};  // input past end of file
  } catch (...) {
    return {5, routine, 0};  // illegal function call
  }
}

void ShowFatalError(Console& console, const FatalError& error) {
  Screen& screen = console.screen();
  screen.SetColor(7, 0);
  screen.Cls();
  screen.Print("Error ");
  screen.PrintInt(error.number);
  screen.PrintZone("");
  screen.PrintZone("Function " + error.function);
  screen.Print("Line ");
  screen.PrintInt(error.line);
  screen.NewLine();
  screen.Print("Program execution halted.");
  // RunUntilEnd calls this from inside its last handler, which its other handlers do not cover.
  // Uncaught here, a used-up script would leave RunUntilEnd as an exception instead of status 1.
  try {
    console.WaitKey();
  } catch (const ScriptExhausted&) {
    // The program ends either way.
  }
}

int RunUntilEnd(Console& console, const std::function<void(std::string& routine)>& body) {
  // A failure before the first screen is entered is reported under this name.
  std::string routine = "StartUp";
  try {
    body(routine);
    // Reached when StartUp gives no place, since RunScreens never returns.
    return 0;
  } catch (const ProgramExit&) {
    return 0;
  } catch (const ScriptExhausted&) {
    return 0;
  } catch (const StartUpFailure&) {
    return 1;
  } catch (...) {
    // The exception has to be fetched inside the handler, because std::current_exception is null
    // once no exception is being handled.
    ShowFatalError(console, FatalErrorOf(std::current_exception(), routine));
    return 1;
  }
}

int RunProgram(Console& console, GameFolder& folder) {
  Editor editor(console, folder);
  // The numeric value of a ViewKind is its index in the table. The entries are set before the body
  // runs, so they are in place when the first screen opens.
  editor.views[static_cast<int>(ViewKind::ProfitCalculator)] = ProfitCalculator;
  editor.views[static_cast<int>(ViewKind::EquipmentLayout)] = EquipmentLayoutView;
  editor.views[static_cast<int>(ViewKind::BuildingMap)] = BuildingMapView;
  editor.views[static_cast<int>(ViewKind::RelationReset)] = ResetDefaultRelations;
  editor.views[static_cast<int>(ViewKind::VehicleLayout)] = VehicleLayoutView;
  editor.views[static_cast<int>(ViewKind::VehicleMap)] = CityVehicleMap;
  editor.views[static_cast<int>(ViewKind::BaseLayout)] = BaseLayoutView;
  // The editor is captured by reference, which holds because RunUntilEnd runs the body before
  // RunProgram returns.
  return RunUntilEnd(console, [&editor](std::string& routine) {
    const std::optional<Place> first = StartUp(editor);
    if (first) RunScreens(editor, *first, routine);
  });
}

}  // namespace quord
