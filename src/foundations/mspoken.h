#pragma once
// Catalogue module Spoken: the names that screen readers speak for controls
// that show a picture or nothing instead of a text, or a caption that says
// too little alone (the statistics' two "Today" buttons).
//
// Every text is a function of the namespace that returns the text for its key
// "Spoken.<name>" (see foundations/catalogue.h).

#include "foundations/catalogue.h"

#include <QString>

// clang-format off
#define QF_SPOKEN_TEXTS(X) \
    X(bSearchPrevious, "Find previous") \
    X(bSearchNext, "Find next") \
    X(efStatsSplitter, "Divider between the category list and the charts") \
    X(bDayUp, "Increase day") \
    X(bDayDown, "Decrease day") \
    X(bMonthUp, "Increase month") \
    X(bMonthDown, "Decrease month") \
    X(bYearUp, "Increase year") \
    X(bYearDown, "Decrease year") \
    X(efTemplate, "Description template") \
    X(bTodayStart, "Set the beginning to today") \
    X(bTodayEnd, "Set the end to today") \
    X(efCaution, "Warning") \
    X(efTodayMarkSample, "How the mark of today's date looks") \
    X(efEditType, "Type to add or change") \
    X(efEditCategory, "Category to add or change") \
    X(efEditDescription, "Description to add or change") \
    X(efBudgetSplitter, "Divider between the budget list and the chart") \
    X(efBudgetChart, "The category's last thirteen months against its budget")
// clang-format on

namespace Spoken {
QF_SPOKEN_TEXTS(QF_CATALOGUE_DECLARE_TEXT)
} // namespace Spoken
