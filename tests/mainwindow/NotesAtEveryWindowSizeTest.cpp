// The notes of every chart of the sample pairs (and of jet 101 alone) at every size the window
// gives its chart pictures, on a screen of one device pixel per screen pixel (the same on a
// screen of two: HiDpiTest.cpp).
#include "NotesAtEveryWindowSize.h"

namespace {

using namespace mwtest;

class NotesAtEveryWindowSize : public SamplePairRun,
                               public ::testing::WithParamInterface<NotesPair> {};

TEST_P(NotesAtEveryWindowSize, EachNoteStandsAtItsPointOrBesideIt) {
  Start(GetParam().aircraft1, GetParam().aircraft2);
  ASSERT_EQ(w->devicePixelRatioF(), 1);
  ExpectEveryNoteAtEveryWindowSize(*w,
                                   std::string(GetParam().aircraft1) + "-" + GetParam().aircraft2);
}

INSTANTIATE_TEST_SUITE_P(SamplePairs, NotesAtEveryWindowSize, ::testing::ValuesIn(kNotesPairs),
                         NotesPairName);

}  // namespace
