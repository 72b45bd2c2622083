#pragma once

#include "fiscal/nfse/engine/custom_nfse.h"

#include <QString>

// The rules of the DSF layout (dsf.cpp) its cases check on their own.

// The RPS digest's text (94 characters with a one-letter situation) from the digest item's
// parameters ("InscMunPrestador", "SerieRPS", "NumeroRPS", "DataEmissaoRPS", "Tributacao",
// "SituacaoRPS", "TipoRecolhimento", "ValorServico", "ValorDeducao", "CodigoAtividade",
// "CPFCNPJTomador"); a value of services or deductions that is no integer once "." and "," are
// removed is refused.
QString TextoAssinaturaRpsDSF(const TznParams& parametros);
// SHA-1 (FIPS 180) of the text's 8-bit characters, 40 lower-case hexadecimal digits.
QString Sha1HexDSF(const QString& texto);
// The municipal inscription in the width of the city (by its key, any letter case); a city
// outside the model's list is refused ("Cidade DSF não suportada").
QString FormatarInscricaoDSF(const QString& cidade, const QString& inscricao);
// The city's code in the SIAFI table, looked up by its IBGE code in `Esquemas/DSF/Cidades.csv`.
QString CodigoSiafiDSF(TznCustomNFSe& componente);
// The screen's TX2 (its own field names, decimal commas, the date and time of issue, "IssRetido"
// 1/2, IBGE city codes) in the model's records and names: the header, each RPS with its deduction
// and its one service item, the provider's values (SIAFI codes, "RPS"/"NF", situation, taxation,
// withholding, the inscription in the city's width). A TX2 already in the provider's names
// (without "CpfCnpjPrestador") goes as it is.
QString Tx2DaTelaNoModeloDSF(TznCustomNFSe& componente, const QString& tx2);
