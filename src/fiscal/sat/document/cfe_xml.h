#pragma once

// The CF-e writer and reader over the field-rule generator and the text reader of the fiscal
// layer. The writer's input-data form is what the SAT device receives, so its element order,
// inclusion rules and value formats are the contract with the device; breaches of the field
// rules become alerts and the XML is written all the same. The reader never rejects a document
// for missing parts.

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/sat/document/cfe.h"

namespace cfe {

// The layout versions the writer's and reader's gates test.
inline const Currency kVersao007 = Currency::deUnidades(7, 2);
inline const Currency kVersao008 = Currency::deUnidades(8, 2);
inline const Currency kVersao009 = Currency::deUnidades(9, 2);
inline const Currency kVersao010 = Currency::deUnidades(10, 2);

// The writer's own options.
struct TGeradorOpcoes
{
    bool AjustarTagNro = true; // street numbers of one or two digits filled with zeros to three
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarListaServicos = false;
    // Published for the settings' sake; this writer does not consult them.
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
};

class TCFeW
{
public:
    explicit TCFeW(TCFe& cfe);

    TGerador Gerador;
    TCFe& CFe;
    TGeradorOpcoes Opcoes;

    // Writes the document into Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool GerarXML(bool ApenasDadosEntrada);

private:
    void GerarInfCFe();
    void GerarIde();
    void GerarEmit();
    void GerarDest();
    void GerarEntrega();
    void GerarDet();
    void GerarProd(TDetCollectionItem& item);
    void GerarImposto(const TDetCollectionItem& item);
    void GerarICMS(const TICMS& icms);
    void GerarPIS(const TPIS& pis);
    void GerarPISST(const TPISST& st);
    void GerarCOFINS(const TCOFINS& cofins);
    void GerarCOFINSST(const TCOFINSST& st);
    void GerarISSQN(const TISSQN& issqn);
    void GerarTotal();
    void GerarPgto();
    void GerarInfAdic();
    void GerarObsFisco(const TobsFiscoCollection& lista, const QString& idConta, const QString& idGrupo,
                       const QString& idTexto);
    void GerarAssinatura();
    bool whole() const { return !apenasDadosEntrada_; }

    bool apenasDadosEntrada_ = false;
};

class TCFeR
{
public:
    explicit TCFeR(TCFe& cfe) : CFe(cfe) {}

    TLeitor Leitor;
    TCFe& CFe;
    // The shape of Leitor.Arquivo when it is known already (see TCFe::SetXMLString): the reader
    // does not check it again.
    const FormaXml* FormaConferida = nullptr;

    // Reads Leitor.Arquivo into CFe; a conversion error (an item number, date or time that is
    // not one) propagates as EConvertError with the document partly filled.
    bool LerXml();
};

// The text of a decimal value read from a document ("." or "," as the separator, only the last
// one counting), rounded to four places; zero when it is not a number.
Currency LerCurrency(const QString& texto);
// The checks of the readers: an amount that is not a number and a whole number that holds more
// than digits are refused (EConvertError naming the element), never read as zero; empty passes.
void ConferirDecimalDoElemento(const char* tag, const QString& texto);
void ConferirInteiroDoElemento(const char* tag, const QString& texto);
// The value of a decimal kind as the generator writes it (exactly rounded to its places).
QString TextoDecimal(const Currency& valor, int casas);

} // namespace cfe
