#include "devices/tag_processor.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A processor that answers simple tags as "{tag}" and blocks as "[tag:content]", and keeps
// the pieces it emits at the outermost level.
struct ProcessadorDeTeste
{
    TZEDiTagProcessor p;
    QList<QByteArray> trechos;
    ProcessadorDeTeste()
    {
        p.RegistrarTags({"<n>", "</n>", "</ce>"}, false, {"Liga Negrito"});
        p.RegistrarTags({"<ce>", "<ignorar_tags>"}, true, {});
        p.OnTraduzirTag = [](const TZEDiTag& tag) { return "{" + tag.Nome() + "}"; };
        p.OnTraduzirTagBloco = [](const TZEDiTag& tag, const QByteArray& conteudo, QByteArray& texto) {
            texto = "[" + tag.Nome() + ":" + conteudo + "]";
        };
        p.OnTrechoTexto = [this](QByteArrayView t) { trechos << t.toByteArray(); };
    }
};

struct CasoTag
{
    const char* texto;
    const char* esperado;
};

class TraducaoDeTags : public ::testing::TestWithParam<CasoTag>
{
};

TEST_P(TraducaoDeTags, TraduzOTextoComoOsMarcadoresPedem)
{
    ProcessadorDeTeste t;
    EXPECT_EQ(t.p.TraduzirTexto(GetParam().texto), QByteArray(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Tags, TraducaoDeTags,
                         ::testing::Values(CasoTag{"sem marcadores", "sem marcadores"},
                                           CasoTag{"a < b", "a < b"}, CasoTag{"<<ce>x</ce>", "<[<ce>:x]"},
                                           CasoTag{"x<CE>y</ce>z", "x[<ce>:y]z"}, CasoTag{"<ce>abc", "abc"},
                                           // The first closing tag ends the block; what follows is text,
                                           // where a registered "</ce>" is a simple tag of its own.
                                           CasoTag{"<ce>a<ce>b</ce>c</ce>", "[<ce>:ab]c{</ce>}"},
                                           CasoTag{"<ignorar_tags><n>x</n></ignorar_tags>", "<n>x</n>"},
                                           CasoTag{"<xyz>a<n>b", "<xyz>a{<n>}b"},
                                           // Inner tags are translated before the block is.
                                           CasoTag{"<ce>a<n>b</ce>", "[<ce>:a{<n>}b]"},
                                           CasoTag{"a <b <n>", "a <b {<n>}"}));

// A text from outside the receipt loses the printer's tags and block closings, and only them: what
// merely looks like a tag stays, and a tag that taking another out joins together goes too.
TEST(ProcessadorDeTags, TextoDeForaPerdeSoAsTagsConhecidas)
{
    ProcessadorDeTeste t;
    const struct
    {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"sem marcadores", "sem marcadores"},
        {"Dipirona <500mg> 5 < 10", "Dipirona <500mg> 5 < 10"},
        {"a</ce>b", "ab"},
        {"x<CE>y</Ce>z<N>", "xyz"},
        {"</c</ce>e>fim", "fim"},
        {"<ignorar_tags></n></ignorar_tags>", ""},
        {"a <b <n>c", "a <b c"},
        {"<xyz>", "<xyz>"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(t.p.SemTags(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
    }
    // What is left prints as the text it is.
    EXPECT_EQ(t.p.TraduzirTexto(t.p.SemTags("<n>Ana</ce>").toUtf8()), QByteArray("Ana"));
}

TEST(ProcessadorDeTags, EntregaCadaTrechoDoNivelDeFora)
{
    ProcessadorDeTeste t;
    t.p.TraduzirTexto("a<xyz>b<ce>c<n></ce>");
    EXPECT_EQ(t.trechos, (QList<QByteArray>{"a", "<xyz>", "b", "[<ce>:c{<n>}]", ""}));
    t.trechos.clear();
    t.p.TraduzirTexto("sem marcadores");
    EXPECT_EQ(t.trechos, QList<QByteArray>{"sem marcadores"});
}

TEST(ProcessadorDeTags, IgnorarTagsApagaOsSimplesEDeixaOConteudoDosBlocos)
{
    ProcessadorDeTeste t;
    t.p.IgnorarTags = true;
    EXPECT_EQ(t.p.TraduzirTexto("<n>x</n><ce>y<n></ce>"), QByteArray("xy<n>"));
    TZEDiTagProcessor so;
    so.RegistrarTags({"<n>"}, false, {});
    so.IgnorarTags = true;
    EXPECT_EQ(so.TraduzirTexto("<n>x</n>"), QByteArray("x</n>"));
}

TEST(ProcessadorDeTags, SemTraduzirTagsOTextoPassaComoEsta)
{
    ProcessadorDeTeste t;
    t.p.TraduzirTags = false;
    EXPECT_EQ(t.p.TraduzirTexto("<n>x</n>"), QByteArray("<n>x</n>"));
    EXPECT_TRUE(t.trechos.isEmpty());
}

TEST(ProcessadorDeTags, UmaFalhaDoEventoChegaAoChamadorEAProfundidadeVolta)
{
    ProcessadorDeTeste t;
    t.p.OnTraduzirTag = [](const TZEDiTag&) -> QByteArray { throw std::runtime_error("falhou"); };
    EXPECT_THROW(t.p.TraduzirTexto("<ce><n></ce>"), std::runtime_error);
    // Back at the outermost level: pieces reach the event again.
    t.p.OnTraduzirTag = [](const TZEDiTag& tag) { return tag.Nome(); };
    t.trechos.clear();
    t.p.TraduzirTexto("x");
    EXPECT_EQ(t.trechos, QList<QByteArray>{"x"});
}

TEST(ProcessadorDeTags, NomesDasTagsSaoNormalizadosEOPrimeiroRegistroVale)
{
    TZEDiTagProcessor p;
    p.RegistrarTags({" CE ", "qrcode"}, true, {"primeiro", "QR"});
    p.RegistrarTags({"<ce>"}, false, {"segundo"});
    EXPECT_EQ(p.Tags[0]->Nome(), QByteArray("<ce>"));
    EXPECT_EQ(p.Tags[1]->Nome(), QByteArray("<qrcode>"));
    EXPECT_EQ(p.Tags.AcharTag("<CE>")->Ajuda, QStringLiteral("primeiro"));
    EXPECT_TRUE(p.Tags.AcharTag("<ce>")->Bloco);
    EXPECT_EQ(p.Tags[2]->Ordem, 3);
    EXPECT_EQ(p.Tags.AcharTag("<nada>"), nullptr);
}

TEST(ProcessadorDeTags, UmaTagRenomeadaDepoisDeUsadaEAchadaPeloNomeNovo)
{
    ProcessadorDeTeste t;
    EXPECT_EQ(t.p.TraduzirTexto("<n>"), QByteArray("{<n>}"));
    // A tag added field by field and named after the list was searched, then one renamed.
    TZEDiTag* nova = t.p.Tags.Novo();
    nova->SetNome("<a>");
    EXPECT_EQ(t.p.TraduzirTexto("<a>"), QByteArray("{<a>}"));
    nova->SetNome("zz");
    EXPECT_EQ(t.p.TraduzirTexto("<zz>x<a>"), QByteArray("{<zz>}x<a>"));
    EXPECT_EQ(t.p.Tags.AcharTag("<ZZ>"), nova);
}

} // namespace
