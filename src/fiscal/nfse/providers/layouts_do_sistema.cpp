#include "fiscal/nfse/engine/layout.h"

TznDescricaoLayout LayoutABRASF();
TznDescricaoLayout LayoutABRASF22();
TznDescricaoLayout LayoutAbrasf21();
TznDescricaoLayout LayoutRioDeJaneiro();
TznDescricaoLayout LayoutCuritiba();
TznDescricaoLayout LayoutGovDigital();
TznDescricaoLayout LayoutTIPLAN();
TznDescricaoLayout LayoutWebIss20();
TznDescricaoLayout LayoutGovBR20();
TznDescricaoLayout LayoutBetha20();
TznDescricaoLayout LayoutGINFES();
TznDescricaoLayout LayoutBETHA();
TznDescricaoLayout LayoutBeloHorizonte();
TznDescricaoLayout LayoutLexsom();
TznDescricaoLayout LayoutFissLex();
TznDescricaoLayout LayoutCSM();
TznDescricaoLayout LayoutSimpliss();
TznDescricaoLayout LayoutISSIntel();
TznDescricaoLayout LayoutTinus();
TznDescricaoLayout LayoutFiorilli();
TznDescricaoLayout LayoutDEVEL();
TznDescricaoLayout LayoutWebIss();
TznDescricaoLayout LayoutGOVBR();
TznDescricaoLayout LayoutPUBLICA();
TznDescricaoLayout LayoutISSNETONLINE();
TznDescricaoLayout LayoutNATAL();
TznDescricaoLayout LayoutDBSeller();
TznDescricaoLayout LayoutTHEMA();
TznDescricaoLayout LayoutModPublica();
TznDescricaoLayout LayoutIssWeb();
TznDescricaoLayout LayoutIssDigital();
TznDescricaoLayout LayoutConsist();
TznDescricaoLayout LayoutTecnoSistemas();
TznDescricaoLayout LayoutEl();
TznDescricaoLayout LayoutABACO();
TznDescricaoLayout LayoutMaringa();
TznDescricaoLayout LayoutSIM();
TznDescricaoLayout LayoutSemfazOnline();
TznDescricaoLayout LayoutProdata();
TznDescricaoLayout LayoutNEA();
TznDescricaoLayout LayoutEReceita();
TznDescricaoLayout LayoutSaatri();
TznDescricaoLayout LayoutIntersol();
TznDescricaoLayout LayoutIssSimples();
TznDescricaoLayout LayoutSaturno();
TznDescricaoLayout LayoutMetropolis();
TznDescricaoLayout LayoutTecSystem();
TznDescricaoLayout LayoutActcon();
TznDescricaoLayout LayoutMakerPlanet();
TznDescricaoLayout LayoutIssOnLine();
TznDescricaoLayout LayoutSistemas4R();
TznDescricaoLayout LayoutAuad();
TznDescricaoLayout LayoutLondrina();
TznDescricaoLayout LayoutConam();
TznDescricaoLayout LayoutSIGISS();
TznDescricaoLayout LayoutBauru();
TznDescricaoLayout LayoutFGMaiss();
TznDescricaoLayout LayoutAgili();
TznDescricaoLayout LayoutIPM();
// The layouts of the providers with documents of their own (layouts_documentos_proprios.cpp).
std::vector<TznDescricaoLayout (*)()> LayoutsDocumentosProprios();
// The layouts of one city's own provider (layouts_municipais_proprios.cpp).
std::vector<TznDescricaoLayout (*)()> LayoutsMunicipaisProprios();

// The provider layouts the program carries, bases before members: one line per layout, each a
// function that returns its description (written in this folder under its system name).
std::vector<TznDescricaoLayout (*)()> LayoutsDoSistema()
{
    std::vector<TznDescricaoLayout (*)()> r{
        &LayoutABRASF,        &LayoutABRASF22,     &LayoutAbrasf21,      &LayoutGINFES,     &LayoutBETHA,
        &LayoutBeloHorizonte, &LayoutLexsom,       &LayoutFissLex,       &LayoutCSM,        &LayoutSimpliss,
        &LayoutISSIntel,      &LayoutTinus,        &LayoutFiorilli,      &LayoutDEVEL,      &LayoutWebIss,
        &LayoutGOVBR,         &LayoutPUBLICA,      &LayoutISSNETONLINE,  &LayoutNATAL,      &LayoutDBSeller,
        &LayoutTHEMA,         &LayoutRioDeJaneiro, &LayoutCuritiba,      &LayoutGovDigital, &LayoutTIPLAN,
        &LayoutWebIss20,      &LayoutGovBR20,      &LayoutBetha20,       &LayoutModPublica, &LayoutIssWeb,
        &LayoutIssDigital,    &LayoutConsist,      &LayoutTecnoSistemas, &LayoutEl,         &LayoutABACO,
        &LayoutMaringa,       &LayoutSIM,          &LayoutSemfazOnline,  &LayoutProdata,    &LayoutNEA,
        &LayoutEReceita,      &LayoutSaatri,       &LayoutIssSimples,    &LayoutSaturno,    &LayoutMetropolis,
        &LayoutTecSystem,     &LayoutActcon,       &LayoutIntersol,      &LayoutIssOnLine,  &LayoutLondrina,
        &LayoutMakerPlanet,   &LayoutSistemas4R,   &LayoutConam,         &LayoutAuad,       &LayoutSIGISS,
        &LayoutBauru,         &LayoutFGMaiss,      &LayoutAgili,         &LayoutIPM};
    for (auto layout : LayoutsDocumentosProprios())
        r.push_back(layout);
    for (auto layout : LayoutsMunicipaisProprios())
        r.push_back(layout);
    return r;
}
