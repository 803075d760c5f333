// Host errors: raising with and without a message format, fatal errors, the
// message catalogue, assertion reports, and the exception classes that the
// plug-in's handlers convert, relocate and rethrow.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "host/error/ERROR.h"
#include "host/error/Exception.h"
#include "host/error/MessageCatalogue.h"
#include "host/reference/Diagnostics.h"

namespace {

using Vantor::Error::Exception;
using Vantor::Error::Severe;
using Vantor::Reference::Diagnostics;

// Runs the call and gives the host error it threw; fails the test when it threw none.
template <typename Call>
Exception Caught(Call call) {
    try {
        // Only host errors are caught here. An exception of another type passes through the helper
        // and fails the test that called it.
        call();
    } catch (const Exception& error) {
        // The return copies into a plain Exception, so a Severe thrown by the call would lose its
        // own type here. Tests that care about the type use their own try blocks.
        return error;
    }
    // ADD_FAILURE records the failure without returning, which a function with a result needs. The
    // placeholder with code 0 lets the caller's remaining checks run on.
    ADD_FAILURE() << "no host error was thrown";
    return Exception(0, "", "", 0);
}

TEST(HostError, RaiseWithFormatCarriesCodeMessageAndLocation) {
    const Exception error = Caught([] {
        ERROR_raise("Config.cpp", 42, 4720008, "Configuration file %s does not exist.",
                    "/cfg/schematic.xml");
    });
    EXPECT_EQ(error.askCode(), 4720008);
    EXPECT_EQ(error.askMessage(), "Configuration file /cfg/schematic.xml does not exist.");
    EXPECT_STREQ(error.what(), error.askMessage().c_str());
    EXPECT_EQ(error.askSourceFile(), "Config.cpp");
    EXPECT_EQ(error.askSourceLine(), 42);
    EXPECT_FALSE(error.ShouldRethrow());

    // Two numbers in a row show that the arguments keep their order and that a 0 is printed like
    // any other value.
    EXPECT_EQ(
        Caught([] { ERROR_raise("a.cpp", 1, 70055710, "%d of %d classes", 0, 3); }).askMessage(),
        "0 of 3 classes");
}

TEST(HostError, RaiseWithoutFormatTakesTheCatalogueText) {
    const Exception known = Caught([] { ERROR_raise("Activate.cpp", 7, 70055009); });
    EXPECT_EQ(known.askCode(), 70055009);
    // The expected text comes from ERROR_decode, so this checks that both calls agree and leaves
    // the wording itself free to change.
    EXPECT_EQ(known.askMessage(), ERROR_decode(70055009).utf8());
    EXPECT_EQ(known.askSourceFile(), "Activate.cpp");
    EXPECT_EQ(known.askSourceLine(), 7);
    EXPECT_FALSE(known.ShouldRethrow());

    // A code without a catalogue entry still raises a usable error: 123 gives the fallback text
    // with the number in it.
    const Exception unknown = Caught([] { ERROR_raise("x.cpp", 1, 123); });
    EXPECT_EQ(unknown.askMessage(), "Unknown error 123.");
}

TEST(HostError, RaiseFatalMustBePassedOn) {
    // Code, text and location arrive as with ERROR_raise; what differs is ShouldRethrow, which is
    // true here and tells a handler to pass the error on.
    const Exception error = Caught([] { ERROR_raise_fatal("Fatal.cpp", 9, 70055008); });
    EXPECT_TRUE(error.ShouldRethrow());
    EXPECT_EQ(error.askCode(), 70055008);
    EXPECT_EQ(error.askMessage(), ERROR_decode(70055008).utf8());
    EXPECT_EQ(error.askSourceFile(), "Fatal.cpp");
    EXPECT_EQ(error.askSourceLine(), 9);
}

TEST(HostError, CatalogueHoldsADistinctTextForEveryCodeThePlugInUses) {
    // Four single codes and the fourteen from 70055701 to 70055714 make 18. A new code belongs in
    // this list to be covered by the checks below.
    std::vector<int> codes = {Severe::SevereCode, 4720008, 70055008, 70055009};
    for (int code = 70055701; code <= 70055714; ++code) {
        codes.push_back(code);
    }
    std::set<std::string> texts;
    for (int code : codes) {
        const std::string text = ERROR_decode(code).utf8();
        EXPECT_FALSE(text.empty()) << code;
        // An unknown code also gives a non-empty text, so the fallback has to be ruled out by
        // name.
        EXPECT_NE(text, "Unknown error " + std::to_string(code) + ".") << code;
        EXPECT_NE(Vantor::Error::MessageCatalogue::Find(code), nullptr) << code;
        texts.insert(text);
    }
    // The set drops repeated texts: if two of the 18 codes shared one, it would hold 17.
    EXPECT_EQ(texts.size(), codes.size()) << "two codes share one text";
    // The missing-configuration text takes the file name as its argument.
    EXPECT_EQ(ERROR_decode(4720008), "Configuration file %s does not exist.");
}

TEST(HostError, DecodeOfAnUnknownCodeNamesTheCode) {
    // 70055700 and 70055715 lie just outside the block of known codes, and 4720009 just after a
    // known one, so a lookup that accepts neighbours would fail here.
    for (int code : {0, 1, -1, 70055700, 70055715, 4720009}) {
        EXPECT_EQ(ERROR_decode(code), "Unknown error " + std::to_string(code) + ".");
        EXPECT_EQ(Vantor::Error::MessageCatalogue::Find(code), nullptr) << code;
    }
}

TEST(HostError, AssertionFailedRecordsEachReportAndReturns) {
    // The reports live in state shared by the whole process. Without clearing, reports left by
    // earlier tests would change the count and shift the indexes used below.
    Diagnostics::Clear();
    ERROR_assertion_failed("Filter.cpp", 10, "missing class %s (%d)", "PID_TEE", 3);
    ERROR_assertion_failed("Routing.cpp", 20, "no specification");
    const auto& reports = Diagnostics::Assertions();
    // The size is asserted, not merely expected, because indexing a shorter vector below would be
    // undefined.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].sourceFile, "Filter.cpp");
    EXPECT_EQ(reports[0].sourceLine, 10);
    EXPECT_EQ(reports[0].message, "missing class PID_TEE (3)");
    EXPECT_EQ(reports[1].sourceFile, "Routing.cpp");
    EXPECT_EQ(reports[1].sourceLine, 20);
    EXPECT_EQ(reports[1].message, "no specification");
    EXPECT_TRUE(Diagnostics::Displays().empty()) << "an assertion report is not shown";
}

TEST(HostException, SetSourceLocationMovesOnlyTheLocation) {
    Exception error(70055701, "root class", "Read.cpp", 5);
    error.SetSourceLocation("Handler.cpp", 88);
    EXPECT_EQ(error.askSourceFile(), "Handler.cpp");
    EXPECT_EQ(error.askSourceLine(), 88);
    EXPECT_EQ(error.askCode(), 70055701);
    EXPECT_EQ(error.askMessage(), "root class");
    // A null file name must become an empty text, in the setter and in the constructor alike,
    // since building a std::string from a null pointer is undefined.
    error.SetSourceLocation(nullptr, 0);
    EXPECT_EQ(error.askSourceFile(), "");
    EXPECT_EQ(Exception(1, "m", nullptr, 3).askSourceFile(), "");
}

TEST(HostException, RethrowKeepsTheDynamicType) {
    const Severe severe("wrapped", "Edge.cpp", 3);
    // Rethrow is called through the base type on purpose. A plain "throw *this" in the base would
    // throw a sliced Exception, which the catch-all below would report.
    const Exception& asBase = severe;
    try {
        asBase.Rethrow();
    } catch (const Severe& error) {
        EXPECT_EQ(error.askCode(), Severe::SevereCode);
        EXPECT_EQ(error.askMessage(), "wrapped");
        EXPECT_EQ(error.askSourceFile(), "Edge.cpp");
    } catch (...) {
        ADD_FAILURE() << "a Severe error came back as another type";
    }

    const Exception fatal(70055009, "fatal", "Activate.cpp", 4, true);
    try {
        // Severe derives from Exception, so its handler has to stand first; after the base handler
        // it would never be reached.
        fatal.Rethrow();
    } catch (const Severe&) {
        ADD_FAILURE() << "a plain host error came back as Severe";
    } catch (const Exception& error) {
        EXPECT_EQ(error.askCode(), 70055009);
        EXPECT_EQ(error.askMessage(), "fatal");
        EXPECT_TRUE(error.ShouldRethrow());
    }
}

TEST(HostException, ConvertOfAHostErrorIsAnIndependentCloneOfIt) {
    const Exception fatal(70055714, "instance", "Check.cpp", 12, true);
    const std::unique_ptr<Exception> converted = Severe::Convert(fatal);
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(converted.get(), &fatal);
    // A host error must not be wrapped as Severe, or its own code 70055714 would give way to
    // SevereCode.
    EXPECT_EQ(dynamic_cast<const Severe*>(converted.get()), nullptr);
    EXPECT_EQ(converted->askCode(), 70055714);
    EXPECT_EQ(converted->askMessage(), "instance");
    EXPECT_EQ(converted->askSourceFile(), "Check.cpp");
    EXPECT_EQ(converted->askSourceLine(), 12);
    EXPECT_TRUE(converted->ShouldRethrow());
    converted->SetSourceLocation("Edge.cpp", 1);
    EXPECT_EQ(fatal.askSourceFile(), "Check.cpp") << "the clone shares state with the original";

    // Converting an error that is already Severe keeps its type and message and adds no second
    // wrapping.
    const Severe severe("already wrapped", "Edge.cpp", 2);
    const std::unique_ptr<Exception> again = Severe::Convert(severe);
    ASSERT_NE(dynamic_cast<const Severe*>(again.get()), nullptr);
    EXPECT_EQ(again->askMessage(), "already wrapped");
    EXPECT_THROW(again->Rethrow(), Severe);
}

TEST(HostException, ConvertWrapsAStandardExceptionAsSevere) {
    try {
        throw std::runtime_error("stoi: no conversion");
    } catch (const std::exception& error) {
        // An exception that is not the host's has no code of its own, so it gets SevereCode, takes
        // its message from what(), and is not marked to be passed on.
        const std::unique_ptr<Exception> converted = Severe::Convert(error);
        ASSERT_NE(dynamic_cast<const Severe*>(converted.get()), nullptr);
        EXPECT_EQ(converted->askCode(), Severe::SevereCode);
        EXPECT_EQ(converted->askMessage(), "stoi: no conversion");
        EXPECT_FALSE(converted->ShouldRethrow());
    }
    // A host error caught through its standard base is still recognised.
    try {
        ERROR_raise("Read.cpp", 30, 70055703);
    } catch (const std::exception& error) {
        // The static type here is std::exception, so Convert has to look at the dynamic type to
        // keep 70055703.
        EXPECT_EQ(Severe::Convert(error)->askCode(), 70055703);
    }
}

}  // namespace
