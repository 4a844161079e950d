/*
 * Checks the helpers that open, read and write the solver's data files, both text files and files
 * of numbered records. The fixture gives each test an empty directory and makes it the project's
 * DataDir, where helpers that take a bare name look; the others get a full name from path(). Tests
 * write a small file by hand or with a helper, read it back and compare values or exact bytes.
 * Vectors and matrices count from 1, with index 0 as filler. Exit state and slab options are
 * global and are reset in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace {

namespace fs = std::filesystem;

class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("solvershell_fh_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, so that tests on absent files start from
        // an empty directory.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject().DataDir = dir_.string() + "/";
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void writeText(const std::string& name, const std::string& text) { plat::writeFileAtomically(path(name), text); }

    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(FileHelpers, MissingInputFileEndsTheStepOnlyWithAWindow) {
    struct Case {
        int kind;
        FileOpenMode mode;
        bool withForm;
        int result;
        SolvingState exit;
        bool unloaded;
    };
    // Opening an absent file for reading gives -1. Kind 0 stops there, while kinds 4 and 7 also
    // set the exit state and unload the form. The writing modes return 0 and create the file.
    const Case cases[] = {
        {0, FileOpenMode::InputMode, true, -1, SolvingState::StartSolving, false},
        {4, FileOpenMode::InputMode, true, -1, SolvingState::ExitWithoutSaving, true},
        {7, FileOpenMode::GetRandomMode, true, -1, SolvingState::ExitWithoutSaving, true},
        {4, FileOpenMode::OutputMode, true, 0, SolvingState::StartSolving, false},
        {4, FileOpenMode::PutRandomMode, true, 0, SolvingState::StartSolving, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        StepContext form(13, "x");
        // A new name for each case, otherwise a file made by a writing mode could be found by a
        // later case.
        const std::string p = path("NEW" + std::to_string(i++) + ".PF1");
        EXPECT_EQ(GLOBAL::OpenDataFile(p, c.mode, 1, c.kind, &form), c.result) << i;
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), c.exit) << i;
        EXPECT_EQ(form.unloaded(), c.unloaded) << i;
        // Closed before the disk is looked at, so an output file is complete by then.
        GLOBAL::CloseDataFile(1);
        EXPECT_EQ(fs::exists(p), c.result == 0) << i << ": output modes create the file";
    }
}

TEST_F(FileHelpers, WaitTextSaysReadingOrSaving) {
    StepContext form(13, "x");
    writeText("S.PF2", "1\r\n");
    ASSERT_EQ(GLOBAL::OpenDataFile(path("S.PF2"), FileOpenMode::InputMode, 1, 4, &form), 0);
    GLOBAL::CloseDataFile(1);
    const std::string reading = form.waitText();
    ASSERT_EQ(GLOBAL::OpenDataFile(path("T.PF2"), FileOpenMode::OutputMode, 1, 4, &form), 0);
    GLOBAL::CloseDataFile(1);
    EXPECT_NE(form.waitText(), reading);
    // A fresh context, because the first one already holds a text. Kind 7 must leave it empty
    // where kind 4 set one.
    StepContext keep(13, "x");
    ASSERT_EQ(GLOBAL::OpenDataFile(path("S.PF2"), FileOpenMode::InputMode, 1, 7, &keep), 0);
    GLOBAL::CloseDataFile(1);
    EXPECT_EQ(keep.waitText(), "");
}

TEST_F(FileHelpers, VectorFilesRoundTripWithAndWithoutCountLine) {
    const Vector1 v{0, 1.5, -2.25, 3e-5};
    for (bool count : {true, false}) {
        GLOBAL::WriteVector("S.PL4", 3, v, count);
        // With a count line the file supplies n, so it starts at 0 and must come back as 3.
        // Without one the caller has to know n.
        int32_t n = count ? 0 : 3;
        Vector1 back;
        ASSERT_EQ(GLOBAL::ReadVector("S.PL4", n, back, 0, nullptr, count), 0);
        EXPECT_EQ(n, 3);
        ASSERT_EQ(back.size(), 4u);
        for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(static_cast<float>(back[i]), static_cast<float>(v[i]));
    }
    // The last round wrote no count line, so the file opens with the first value and not with 3.
    EXPECT_EQ(plat::readWholeFile(path("S.PL4")).substr(0, 5), "1.5\r\n");
    int32_t zero = 0;
    Vector1 empty;
    // With n = 0 nothing is read and the vector shrinks to its filler entry.
    EXPECT_EQ(GLOBAL::ReadVector("S.PL4", zero, empty, 0, nullptr, false), 0);
    EXPECT_EQ(empty.size(), 1u);
}

TEST_F(FileHelpers, BandMatrixLayoutAndSquareMatrixProducts) {
    Matrix1 A = Matrix1::Zero(2, 3);
    A(1, 1) = 4;
    A(1, 2) = 0.5;
    Vector1 Q{0, 7};
    GLOBAL::WriteMatrixAndVector("S.PF1", 2, 1, A, Q);
    // The header 2,1 is followed by the two entries of row 1, then by the single entry of Q.
    // Numbers below 1 are written without a leading zero.
    EXPECT_EQ(plat::readWholeFile(path("S.PF1")), "2,1\r\n4\r\n.5\r\n7\r\n");

    // The size 2, then the entries row by row: the second value is M(1,2) and the third is M(2,1).
    writeText("S.PE1", "2\r\n1\r\n2\r\n3\r\n4\r\n");
    int32_t n = 0;
    Matrix1 M;
    ASSERT_EQ(GLOBAL::ReadSquareMatrix("S.PE1", n, M, 0, nullptr), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(M(1, 2), 2);
    EXPECT_EQ(M(2, 1), 3);
    Vector1 result;
    // Row 1 gives 1*1 + 2*10 = 21, row 2 gives 3*1 + 4*10 = 43. The size comes from the file.
    ASSERT_EQ(GLOBAL::ReadMatrixTimesVector("S.PE1", result, Vector1{0, 1, 10}, 0, nullptr, false), 0);
    EXPECT_EQ(result, (Vector1{0, 21, 43}));  // [1 2; 3 4] * (1, 10)
}

TEST_F(FileHelpers, DamagedFilesRaiseAndLoseNothing) {
    // A size of 3 promises nine entries and only two follow.
    writeText("S.PE1", "3\r\n1\r\n2\r\n");
    int32_t n = 0;
    Matrix1 M;
    try {
        GLOBAL::ReadSquareMatrix("S.PE1", n, M, 0, nullptr);
        ADD_FAILURE();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrInputPastEndOfFile);
    }
    GLOBAL::HandleStepError(plat::VbError(plat::kErrInputPastEndOfFile, "short"));
    EXPECT_FALSE(GLOBAL::dataFile(1).isOpen());

    // A negative count must raise an error and not be used as a size.
    writeText("S.P33", "-4\r\n");
    int32_t NF = 0;
    std::vector<int32_t> NS;
    Vector1 AufL;
    EXPECT_THROW(GLOBAL::ReadNodalPointLoads("S", NF, NS, AufL, 0, nullptr), plat::VbError);
    // The exception was caught by the test and no step handler ran, so file 1 is released by hand
    // before it is opened again below.
    GLOBAL::dataFile(1).abandon();

    // A write that fails half-way leaves the old file as it was.
    GLOBAL::WriteVector("OLD.PG1", 1, Vector1{0, 9}, false);
    ASSERT_EQ(GLOBAL::OpenDataFile(path("OLD.PG1"), FileOpenMode::OutputMode, 1, 0, nullptr), 0);
    GLOBAL::dataFile(1).out().writeSingle(1).endLine();
    // Stands for a failure after one line was written. The handler must drop the new content, and
    // the file still reads 9.
    GLOBAL::HandleStepError(plat::VbError(plat::kErrDeviceIO, "disk full"));
    EXPECT_EQ(plat::readWholeFile(path("OLD.PG1")), "9\r\n");
}

TEST_F(FileHelpers, RestraintsAndContactPressureFiles) {
    // A count, then one index and value a line; -.01 must be read without its leading zero.
    writeText("S.P33", "2\r\n3,0\r\n7,-.01\r\n");
    int32_t NF = 0;
    std::vector<int32_t> NS;
    Vector1 AufL;
    ASSERT_EQ(GLOBAL::ReadNodalPointLoads("S", NF, NS, AufL, 0, nullptr), 0);
    EXPECT_EQ(NF, 2);
    EXPECT_EQ(NS, (std::vector<int32_t>{0, 3, 7}));
    EXPECT_FLOAT_EQ(static_cast<float>(AufL[2]), -0.01f);

    // No count line here: the caller passes 2, the reader takes two single values and then two
    // pairs.
    writeText("S.PC6", "10\r\n20\r\n1,2\r\n3,4\r\n");
    Vector1 p, x, y;
    ASSERT_EQ(GLOBAL::ReadNodalAreas("S", 2, p, x, y, 0, nullptr), 0);
    EXPECT_EQ(p, (Vector1{0, 10, 20}));
    EXPECT_EQ(x, (Vector1{0, 1, 3}));
    EXPECT_EQ(y, (Vector1{0, 2, 4}));
}

TEST_F(FileHelpers, SoilDefinitionKindRecordsOfTheBoringFile) {
    // Two borings of 3 and 2 layers: layer kinds in records 56..64, uniform soil in 66.
    auto write = [&](int layerRecord, int16_t layerKind, int16_t uniformKind) {
        // Records written for the case before would otherwise remain in the file.
        fs::remove(path("S.BAU"));
        plat::RandomFile f(path("S.BAU"), plat::RandomFile::Mode::Write);
        f.putInteger(4, 2);
        f.putInteger(9, 3);
        f.putInteger(14, 2);
        // One kind record for each layer, 3 + 2 = 5, two records apart.
        for (int r = 56; r <= 64; r += 2) f.putInteger(r, 1);
        if (layerRecord) f.putInteger(layerRecord, layerKind);
        f.putInteger(66, uniformKind);
    };
    struct Case {
        int record;
        int16_t kind;
        int16_t uniform;
        bool halfSpace;
        bool expected;
    };
    // Without the half-space model, kind 3 in the first or the last layer is enough and the
    // uniform kind 6 is ignored. With it only the uniform kind counts, so kind 3 in record 64 has
    // no effect.
    const Case cases[] = {{64, 3, 0, false, true}, {56, 3, 0, false, true}, {0, 0, 6, false, false},
                          {0, 0, 6, true, true},   {64, 3, 1, true, false}};
    for (const Case& c : cases) {
        write(c.record, c.kind, c.uniform);
        slabOptions().HalfSpaceModel = c.halfSpace;
        ASSERT_EQ(GLOBAL::ReadSoilDefinitionType("S", 0, nullptr), 0);
        EXPECT_EQ(slabOptions().CompressionIndexSoil, c.expected) << c.record << " " << c.halfSpace;
    }
}

TEST_F(FileHelpers, SlabOriginFillsTfOrTk) {
    {
        plat::RandomFile f(path("S.P21"), plat::RandomFile::Mode::Write);
        f.putInteger(2, 1);
        f.putString(3, "Version 9");
        f.putSingle(4, 1.5f);
        f.putSingle(5, 2.5f);
        f.putSingle(6, 30);
        f.putSingle(7, -1);
        f.putString(8, "N");
        f.putSingle(9, 1.2f);
        f.putSingle(10, 0.6f);
        f.putSingle(11, 3e7f);
        f.putSingle(12, 0.2f);
    }
    // Tk starts at -7 as a marker: type "N" puts record 9 into Tf and must leave Tk alone.
    double Xo = 0, yo = 0, Beta = 0, level = 0, Tk = -7, Tf = 0;
    std::string type;
    ASSERT_EQ(GLOBAL::ReadSlabOrigin(path("S"), Xo, yo, Beta, level, type, Tk, Tf, 0, nullptr), 0);
    EXPECT_EQ(type, "N");
    EXPECT_FLOAT_EQ(static_cast<float>(Tf), 1.2f);
    EXPECT_EQ(Tk, -7);
    EXPECT_EQ(Beta, 30);
    int32_t n = 0;
    Vector1 E, nu, t;
    // Record 2 gives the number of groups, here 1. The file holds t, E and nu in records 10 to 12,
    // an order other than that of the arguments.
    ASSERT_EQ(GLOBAL::ReadElementGroups(path("S"), n, E, nu, t, 0, nullptr), 0);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(t[1]), 0.6f);
    EXPECT_FLOAT_EQ(static_cast<float>(E[1]), 3e7f);
    EXPECT_FLOAT_EQ(static_cast<float>(nu[1]), 0.2f);
}

}  // namespace
