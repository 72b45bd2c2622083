#pragma once

#include <QByteArray>
#include <vector>

// What each tag of the receipt language does, for the printer's translation.
enum class TagPos {
    Nenhuma,
    LigaExpandido,
    DesligaExpandido,
    LigaAlturaDupla,
    DesligaAlturaDupla,
    LigaNegrito,
    DesligaNegrito,
    LigaSublinhado,
    DesligaSublinhado,
    LigaCondensado,
    DesligaCondensado,
    LigaItalico,
    DesligaItalico,
    FonteNormal,
    FonteA,
    FonteB,
    LigaInvertido,
    DesligaInvertido,
    AlinhadoEsquerda,
    AlinhadoCentro,
    AlinhadoDireita,
    LinhaSimples,
    LinhaDupla,
    PularLinhas,
    Logo,
    Corte,
    CorteParcial,
    CorteTotal,
    AbreGaveta,
    Beep,
    Zera,
    PuloDeLinha,
    RetornoDeCarro,
    Reset,
    BlocoDireita,
    BlocoEsquerda,
    BlocoCentro,
    CodBarras,
    QrCode,
    AbreGavetaNumero,
    BarraMostrar,
    BarraLargura,
    BarraAltura,
    QrCodeTipo,
    QrCodeLargura,
    QrCodeError,
    Imagem,
    LigaModoPagina,
    DesligaModoPagina,
    ImprimePagina,
    ModoPaginaDirecao,
    ModoPaginaEsquerda,
    ModoPaginaTopo,
    ModoPaginaLargura,
    ModoPaginaAltura,
    ModoPaginaEspaco,
    ModoPaginaConfigurar,
    ModoPaginaPosicao,
    LogoImprimir,
    LogoKC1,
    LogoKC2,
    LogoFatorX,
    LogoFatorY,
    IgnorarTags
};

struct TagImpressora
{
    QByteArray nome;
    const char* ajuda;
    bool bloco;
    TagPos tag;
};

const std::vector<TagImpressora>& VocabularioTags();

// The font a tag switches on or off ("<n>" bold on, "</fa>" font B off); false for the others.
struct FonteDeTag
{
    int tipo; // TZEDiPosTipoFonte
    bool ligar;
};
bool FonteDaTag(TagPos tag, FonteDeTag& fonte);
// The first registration of a tag name; Nenhuma for a name the language lacks.
TagPos TagDoNome(const QByteArray& nome);
