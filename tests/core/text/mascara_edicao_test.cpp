#include "core/text/mascara_edicao.h"

#include <gtest/gtest.h>

namespace {

// A mask as the line edit takes it: the pattern's letters change, the editor's own letters that
// are literals of the pattern are escaped, "!" takes no place, the blank is the mask's or "_".
TEST(MascaraEdicao, MascaraDoEditor)
{
    const struct
    {
        const char* mascara;
        const char* editor;
    } casos[] = {
        {"9999", "0000;_"},        {"(##)####-####;0; ", "(##)####-####; "},
        {"!99:99;1;_", "00:00;_"}, {"AAAAAAAAA-AAAAAA-AA;1;_", "NNNNNNNNN-NNNNNN-NN;_"},
        {"N\\X-9", "\\N\\X-0;_"},  {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MascaraDoEditor(c.mascara).toStdString(), c.editor) << c.mascara;
}

// What a masked box keeps: its literals or not, as the mask says; nothing when nothing was typed
// (a CPF box left alone is no CPF "___.___.___-__"); every typed character, a "1" too.
TEST(MascaraEdicao, TextoDaMascara)
{
    const struct
    {
        const char* mascara;
        const char* exibido;
        const char* texto;
    } casos[] = {
        {"999.999.999-99;1;_", "111.444.777-35", "111.444.777-35"},
        {"999.999.999-99;1;_", "___.___.___-__", ""},
        {"999.999.999-99;1;_", "123.4__.___-__", "123.4  .   -"},
        {"(##)####-####;0; ", "(71)3333-4444", "7133334444"},
        {"(##)#####-####;0; ", "(  )     -    ", ""},
        {"(##)#####-####;0; ", "(71)99999-888 ", "7199999888"},
        {"9999", "12  ", "12"},
        {">LL\\-99;1;_", "BA-12", "BA-12"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoDaMascara(c.mascara, QString::fromUtf8(c.exibido)).toStdString(), c.texto)
            << c.mascara << " " << c.exibido;
}

} // namespace
