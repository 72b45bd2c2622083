#pragma once

#include "core/db/schema_catalogue.h"

#include <gtest/gtest.h>

// Every column a table's catalogue entry holds against the same table read back from the server:
// the same columns in the same order, each with the same type, size, default and collation.
inline void EsperarColunasIguais(const CatalogueTable& sabida, const CatalogueTable& lida)
{
    ASSERT_EQ(sabida.columns.size(), lida.columns.size());
    for (size_t i = 0; i < sabida.columns.size(); ++i) {
        const CatalogueColumn& s = sabida.columns[i];
        const CatalogueColumn& l = lida.columns[i];
        SCOPED_TRACE(l.name.toStdString());
        EXPECT_EQ(s.name, l.name);
        EXPECT_EQ(s.dataType, l.dataType);
        EXPECT_EQ(s.columnType, l.columnType);
        EXPECT_EQ(s.typeText, l.typeText);
        EXPECT_EQ(s.size, l.size);
        EXPECT_EQ(s.nullable, l.nullable);
        EXPECT_EQ(s.defaultValue, l.defaultValue);
        EXPECT_EQ(s.extra, l.extra);
        EXPECT_EQ(s.collation, l.collation);
    }
}
