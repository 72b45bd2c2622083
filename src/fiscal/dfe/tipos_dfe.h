#pragma once

// Enumerations shared by the settings, the code tables and the readers.
enum TpcnTipoAmbiente { taProducao, taHomologacao };
enum TpcnTipoEmissao {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
