#pragma once

// What the DACTE's portrait and half-sheet layouts share: the number and value formats, the party
// blocks, the documents carried, the cargo's quantities, the ICMS columns and the table bands
// walked from their descriptions. Private to this library.

#include "fiscal/cte/model/cte.h"
#include "platform/report/report_model.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TZEDiCTeDACTeRL;

namespace report {
struct PreparedReport;
}

namespace dacte {

QString Q(const std::string& s);
QString ChaveDoConhecimento(const cte::TCTe& c);
// "DD/MM/YYYY hh:nn:ss"; empty for an empty date.
QString DataHoraDacte(const dfe::DataHora& d);
// "000,000,000": nine digits in groups of three.
QString Nove(long long n);
QString ValorDacte(const dfe::Decimal& v, int casas = 2);
// The air consignment receipt's paragraph on the code of aeronautics.
QString ParagrafoAereoDacte();
// The text with every line-break marker (MarcaQuebraLinha) made a line break.
QString QuebrarNaMarca(QString texto, const QString& marca);

// The DACTE's table bands: a title, column captions, and one line per entry in each column. They
// differ only by their fields, so each is a description walked by one engine.
struct ColunaTabelaDacte
{
    const char* legenda;
    double largura; // share of the page width
    int alinhamento = Qt::AlignLeft;
};
struct TabelaDacte
{
    const char* nome;   // band name, as the layout calls it
    const char* titulo; // none: the band goes on the one above it
    std::vector<ColunaTabelaDacte> colunas;
    // The lines of each column; an empty result leaves the band out.
    std::function<std::vector<QStringList>(const cte::TCTe&)> linhas;
    // The portrait prints it on every sheet of the DACTE, not on the first alone.
    bool todasAsFolhas = false;
};
const std::vector<TabelaDacte>& TabelasDacte();
const TabelaDacte& TabelaDacteDe(const char* nome);
// Fills a table band with its title, its captioned columns and their lines.
struct FontesDacte
{
    QFont rotulo, dado, texto;
};
void MontarTabelaDacte(report::Band& b, const TabelaDacte& t, const std::vector<QStringList>& linhas,
                       double W, const FontesDacte& fontes);

// The party blocks: title, name, address, town, document, state registration, phone.
struct ParteDacte
{
    QString titulo, nome, endereco, complemento, cep, municipio, documento, ie, pais, fone;
};
// A party without a name leaves every field of its block empty.
ParteDacte Parte(const char* titulo, const std::string& nome, const cte::TEndereco& e, const std::string& doc,
                 const std::string& ie, const std::string& fone);
// The block's lines under the name: the address ("xLgr, nro" then "xCpl - xBairro"), CEP and
// town, CNPJ/CPF and state registration, country (under `legendaPais`) and phone. `umaLinha`
// puts the address on one line ("xLgr, nro - xCpl - xBairro"), as the taker's block does.
QString LinhasParteDacte(const ParteDacte& p, const QString& legendaPais, bool umaLinha = false);

// Where the service starts or ends: "town - UF - code".
QString PontaPrestacaoDacte(const std::string& municipio, const std::string& uf, int codigo);

// One document the CT-e refers to, as the documents band lists it.
struct DocumentoDacte
{
    QString tipo, cnpjcpf, documento;
};
// The documents in rows of two, with the column titles their kinds call for.
struct DocumentosDacte
{
    std::vector<std::array<DocumentoDacte, 2>> linhas;
    QString tituloCnpj = QStringLiteral("CNPJ/CPF EMITENTE");
    QString tituloSerie = QStringLiteral("SÉRIE/NRO. DOCUMENTO");
};
// The half sheet lists the NF-e of the normal CT-e alone, names the declaration and the other
// documents its own way, leaves the CF-e SAT and the NFC-e out and keeps its column titles.
DocumentosDacte DocumentosDoDacte(const cte::TCTe& c, bool meiaFolha = false);

// The cargo's quantities in their columns: caption and lines.
std::vector<std::pair<QString, QStringList>> QuantidadesDacte(const cte::TInfCarga& carga,
                                                              bool meiaFolha = false);

// The ICMS row: the situation and its value columns (caption, value) by layout version.
struct IcmsDacte
{
    QString situacao;
    std::vector<std::pair<QString, QString>> colunas;
};
IcmsDacte IcmsDoDacte(const cte::TCTe& c);

// The protocol box: its caption by the reply's status (else `outra`), and the number with the
// time the reply was received.
QString LegendaProtocoloDacte(int status, const QString& outra);
// The document's state as both layouts mark it: "CT-e DENEGADO" for 110, the reply's reason for
// any other status but 100 and 101, else "CT-e CANCELADO" for 101 (or `cancelada`); empty for an
// authorised document and for one without a reply that is not marked cancelled.
QString SituacaoDacte(const cte::TCTe& c, bool cancelada);
QString ProtocoloDacte(const cte::TCTe& c);

// The half-sheet layout, a form of its own walked from its band descriptions.
report::PreparedReport FormularioDacteMeiaFolha(TZEDiCTeDACTeRL& d, const cte::TCTe& c);

} // namespace dacte
