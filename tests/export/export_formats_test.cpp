#include "export/export_formats.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "export/export_files.h"
#include "export/export_plan.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;

constexpr uint64_t kSeed = 808;

// The checks the build asserts over the table must see each part a record can lack: a record
// complete in every other part, missing that one, is refused, and the table's own checks see
// a table out of order, a file kind written twice or never, and a format brought from later.
TEST(ExportFormatRecords, ARecordOrATableLackingAPartIsRefused) {
    const ExportFormatInfo& godot = InfoOf(ExportFormat::Godot3);
    ASSERT_EQ(RecordProblem(godot), nullptr);
    const FormatFile no_content[] = {{.Kind = ExportFileKind::GodotTileset, .Stem = "Tileset"}};
    const FormatFile no_stem[] = {
        {.Kind = ExportFileKind::GodotTileset, .Stem = "", .Bytes = godot.Files[0].Bytes}};
    const struct {
        const char* what;
        std::function<void(ExportFormatInfo&)> break_it;
    } records[] = {
        {"no name", [](ExportFormatInfo& f) { f.Name = ""; }},
        {"no file", [](ExportFormatInfo& f) { f.Files = {}; }},
        {"a file without content", [&](ExportFormatInfo& f) { f.Files = no_content; }},
        {"a file without a name", [&](ExportFormatInfo& f) { f.Files = no_stem; }},
        {"a switch without a check box", [](ExportFormatInfo& f) { f.DialogLabel = nullptr; }},
        {"a flag without its dashes", [](ExportFormatInfo& f) { f.Flag = "godot"; }},
        {"a flag without help", [](ExportFormatInfo& f) { f.Help = ""; }},
        {"off by default and no flag", [](ExportFormatInfo& f) { f.Flag = nullptr; }},
        {"on by default yet not a switch",
         [](ExportFormatInfo& f) {
             f.Asked = AskedBy::PreviewOption;
             f.OnByDefault = true;
         }},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        ExportFormatInfo broken = godot;
        r.break_it(broken);
        EXPECT_NE(RecordProblem(broken), nullptr);
    }

    const std::vector<ExportFormatInfo> table(ExportFormats().begin(), ExportFormats().end());
    ASSERT_EQ(TableProblem(table), nullptr);
    const struct {
        const char* what;
        std::function<void(std::vector<ExportFormatInfo>&)> break_it;
    } tables[] = {
        {"a record missing", [](auto& t) { t.pop_back(); }},
        {"two records swapped", [](auto& t) { std::swap(t[2], t[3]); }},
        {"a file kind written twice",
         [](auto& t) { t[4].Files = t[3].Files; }},  // and its own kind by none
        {"a file kind written by none",
         [](auto& t) {
             auto& godot = t[static_cast<std::size_t>(ExportFormat::Godot3)];
             godot.Files = godot.Files.first(2);
         }},
        {"a format brought from later",
         [](auto& t) {
             t[static_cast<std::size_t>(ExportFormat::TilesetImage)].Brings = {ExportFormat::Ldtk};
         }},
        {"a format bringing itself",
         [](auto& t) {
             t[static_cast<std::size_t>(ExportFormat::Ldtk)].Brings = {ExportFormat::Ldtk};
         }},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.what);
        std::vector<ExportFormatInfo> broken = table;
        t.break_it(broken);
        EXPECT_NE(TableProblem(broken), nullptr);
    }
}

// Two formats writing the same name would overwrite each other's file within one export.
TEST(ExportFormatRecords, EveryFileOfEveryFormatHasANameOfItsOwn) {
    for (const ImageFormat image : {ImageFormat::Bmp, ImageFormat::Png}) {
        std::map<QString, QString> owner;
        for (const ExportFormatInfo& format : ExportFormats()) {
            for (const FormatFile& file : format.Files) {
                const QString name = ExportFileName(file.Kind, image);
                SCOPED_TRACE(name.toStdString());
                EXPECT_FALSE(name.isEmpty());
                const auto [it, added] = owner.emplace(name, format.Name);
                EXPECT_TRUE(added) << format.Name << " and " << it->second.toStdString();
            }
        }
    }
}

// The options that ask for one format alone, with a dungeon when `dungeon` says so and the
// normal map when `normals` does: both change what other formats' files say (Godot's scene, the
// descriptions naming Tileset_n.png), so a format alone is held to an export of everything
// with and without them.
ExportOptions Alone(const ExportFormatInfo& format, bool dungeon, bool normals) {
    ExportOptions o;
    o.Tiles = format.Asked == AskedBy::TilesOption;
    o.Preview = format.Asked == AskedBy::PreviewOption;
    o.Format = ImageFormat::Png;
    if (format.Asked == AskedBy::Switch || dungeon || normals) {
        TilesetOptions t;
        t.Variants = 3;
        t.Extrude = 1;
        t.Formats = {};
        if (format.Asked == AskedBy::Switch) t.Formats.Set(format.Format);
        if (normals) t.Formats.Set(ExportFormat::NormalMap);
        if (dungeon) t.DungeonColumns = t.DungeonRows = 16;
        o.Tileset = t;
    }
    return o;
}

ExportOptions Everything(bool dungeon, bool normals) {
    TilesetOptions t;
    t.Variants = 3;
    t.Extrude = 1;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (format.Asked == AskedBy::Switch && (dungeon || format.Map != MapNeed::Dungeon))
            t.Formats.Set(format.Format);
    }
    t.Formats.Set(ExportFormat::NormalMap, normals);
    if (dungeon) t.DungeonColumns = t.DungeonRows = 16;
    return {true, ImageFormat::Png, true, t};
}

// Asked for alone, a format writes every file of its record, and each is the very file an
// export of everything writes: what a record's files need (the room, the dungeon, every
// variant, the preview) is made for it whatever else is asked for, so a record that forgets to
// say what it needs writes a different file alone.
TEST(ExportFormatRecords, AFormatAloneWritesItsFilesAsAnExportOfEverythingDoes) {
    for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
        SCOPED_TRACE(LookName(look));
        Document document = DocumentAt(32);
        document.Kit.WallLook = look;
        const bool kit = look != Look::Classic;
        for (const bool dungeon : {false, true}) {
            for (const bool normals : {false, true}) {
                const std::map<QString, QByteArray> everything =
                    FilesByName(PlanExport(document, kSeed, Everything(dungeon, normals)));
                for (const ExportFormatInfo& format : ExportFormats()) {
                    if (format.Map == MapNeed::Dungeon && !dungeon) continue;
                    if (format.Format == ExportFormat::NormalMap && !normals) continue;
                    SCOPED_TRACE(std::string(format.Name) + (dungeon ? ", with a dungeon" : "") +
                                 (normals ? ", with the normal map" : ""));
                    const std::map<QString, QByteArray> alone =
                        FilesByName(PlanExport(document, kSeed, Alone(format, dungeon, normals)));
                    for (const FormatFile& file : format.Files) {
                        const QString name = ExportFileName(file.Kind, ImageFormat::Png);
                        SCOPED_TRACE(name.toStdString());
                        const bool left_out =
                            (file.OnlyWithDungeon && !dungeon) || (file.OnlyWithKit && !kit);
                        ASSERT_EQ(alone.count(name), left_out ? 0u : 1u);
                        if (alone.count(name)) {
                            ASSERT_EQ(everything.count(name), 1u);
                            EXPECT_TRUE(alone.at(name) == everything.at(name))
                                << "the file differs";
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
