#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class Dataset;
namespace nfe {
class TNFe;
}

// The documents an NFC-e refers to (table `nfeconhecimento`, keyed by the movement's number and
// company) and the carrier and volumes of this machine's `dadosnf` row: what the form's two pages
// read and write, and the references put into the note.

// The page's kinds, in the order of its box.
enum class TipoReferenciaNFCe {
    NotasConhecimentos, // "Notas e Conhecimentos Fiscais": NF-e and CT-e keys, paper notes
    Produtor,           // "Notas Fiscais de Produtor"
    Cupons,             // "Cupons Fiscais Vinculado"
};

// The schema's limit of referenced documents in one note.
inline constexpr int MaximoReferenciasNFCe = 999;

// One referenced document as its row keeps it.
struct ReferenciaNFCe
{
    int Recno = 0;
    QString Tipo; // "NF-e", "CT-e", "Nota Fiscal", "Produtor", "Cupom" (empty: a key reference)
    QString Chave, Serie, NumeroNF, Modelo, UF, MesEmissao, Cnpj, InscricaoEstadual, NumeroEcf, NumeroCoo;
    QString RegistroExportacao{}; // nRE given with an NF-e or CT-e key (export_nre)
};

// The grid's caption of each kind and its columns.
QString TextoTipoReferenciaNFCe(TipoReferenciaNFCe tipo);
QString ColunasReferenciasNFCe(TipoReferenciaNFCe tipo);
// The kind the page opens on: the coupons when the movement has a coupon reference.
TipoReferenciaNFCe TipoInicialReferenciasNFCe(const QString& empresa, const QString& numero);
// The grid's statement: every reference of the movement with the kind's columns (the table is
// created first when missing).
QString SqlReferenciasNFCe(TipoReferenciaNFCe tipo, const QString& empresa, const QString& numero);
QList<ReferenciaNFCe> ReferenciasNFCe(const QString& empresa, const QString& numero);
// The table's column behind the kind's grid column `indice` (from 0, in ColunasReferenciasNFCe's
// order); empty out of range.
QString ColunaDaGradeReferenciasNFCe(TipoReferenciaNFCe tipo, int indice);
// Whether the grid's column `indice` of the kind is typed over in the grid: every one but the
// movement's own number and company, which tie the reference to its movement.
bool ColunaEditavelReferenciasNFCe(TipoReferenciaNFCe tipo, int indice);
// A cell of the grid typed over: the reference `recno` of the movement takes `valor` in that
// column, in one statement. False, with nothing written, for a column not typed over.
bool AlterarReferenciaNFCe(const QString& empresa, const QString& numero, int recno, TipoReferenciaNFCe tipo,
                           int indice, const QString& valor);

// The 27 states of the producer note's box, in its order.
const QStringList& UfsReferenciaNFCe();

// The series and number edits of a paper note when left: "000" and "000000000" formats from the
// digits; nullopt, with the user told, when the text holds anything but digits, "\" and "/".
std::optional<QString> SerieReferenciaNFCe(const QString& texto);
std::optional<QString> NumeroReferenciaNFCe(const QString& texto);

// "OK" of the key and paper-note panel (`ref.Tipo` "NF-e", "CT-e" or "Nota Fiscal"). False, with
// the user told, when the key or the number is already referenced by a movement of the company or
// the movement holds the most references a note can carry.
bool IncluirReferenciaNFCe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref);
// The same write refused when `repetida` (a select over `nfeconhecimento`, read with its rows
// locked) finds a row: the count, that test and the insert are one unit of work under the
// movement's lock, so two workstations adding the same document at once never both write it. Nothing is told
// of a repeated one (the caller has its own words); beyond the limit the user is told.
enum class GravacaoReferenciaNFCe {
    Gravada,
    Repetida,
    AlemDoLimite,
};
GravacaoReferenciaNFCe GravarReferenciaUnicaNFCe(const QString& empresa, const QString& numero,
                                                 const ReferenciaNFCe& ref, const QString& repetida);
// "OK" of the producer-note panel: the model is the box's first two characters; an exempt
// producer is stored with the state registration "ISENTO".
bool IncluirReferenciaProdutorNFCe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref,
                                   bool isento);
// A coupon typed by hand (`conexao`: another workstation's connection, for the tests).
bool IncluirCupomNFCe(const QString& empresa, const QString& numero, const QString& modelo,
                      const QString& ecf, const QString& coo, Connection* conexao = nullptr);
// The company's counter sales of the period with a coupon number, each a coupon of ECF "001", all
// in one unit of work; the number of references added, or -1 (the user told) beyond the limit.
int IncluirCuponsPeriodoNFCe(const QString& empresa, const QString& numero, const QString& modelo,
                             const QDate& inicio, const QDate& fim);
// "Excluir": removes one reference of the movement after the user's "SIM" (the question in `cor`;
// the NF-e form asks in yellow).
bool ExcluirReferenciaNFCe(const QString& empresa, const QString& numero, int recno,
                           const QColor& cor = QColor(0, 0, 0));

// The movement's references put into the note (NFref). A paper note's month is stored as the NF-e's
// page types it (AAMM) or as the NFC-e's page asks it (MM/AA, with its slash); both give AAMM. False, with
// the user told, beyond the schema's limit. `lidas`: the movement's references already read for this note,
// taken instead of reading them.
bool ReferenciarDocumentosNFCe(const QString& empresa, const QString& numero, nfe::TNFe& nota,
                               const QList<ReferenciaNFCe>* lidas = nullptr);

// The carrier of the transport page, in this machine's `dadosnf` row.
struct TransporteNFCe
{
    QString Nome, Placa, UfPlaca, Cnpj, Endereco, Municipio, Uf, Inscricao, Quantidade, Especie, Marca,
        Numero, PesoBruto, PesoLiquido, Frete;
};
TransporteNFCe LerTransporteNFCe();
// Gives this machine's table its one row (quantity "0") when it has none: the page's writes are
// updates of that row, and a table without it would take none of them.
void GarantirLinhaTransporteNFCe();
// The same row read as part of another statement on the network's connection, where that
// connection reaches this machine's table (the same server and database) and neither side has a
// unit of work open: the columns to add to that statement's list and the junction to add to its
// tables (a row missing leaves them empty). None: the row is read on its own.
struct LeituraTransporteNFCe
{
    QString Colunas, Juncao;
};
// `nomeadas`: the columns the note takes named, rather than the whole row, for a statement that
// reads again with the whole row when the server refuses a column the table lacks (one read
// through AbrirSql would have the wrong table rebuilt instead).
std::optional<LeituraTransporteNFCe> JuntarTransporteNFCe(bool nomeadas = false);
// The row as such a statement brought it.
TransporteNFCe TransporteDaLeituraNFCe(Dataset& ds);
// The page's edits written back to the row, in one statement.
bool GravarTransporteNFCe(const TransporteNFCe& t);
// The volumes' quantity taken away from the row (the NF-e's "Não preencher qtde em transporte":
// the clerk types it, the movement's items do not fill it).
bool LimparQuantidadeTransporteNFCe();
// The carrier chosen by name copied from `transpor` (plate in upper case) over the rest of the row
// as the page shows it (typed and not saved yet), the whole row written in one statement; false
// when no carrier has that name.
bool EscolherTransportadoraNFCe(const QString& nome, const TransporteNFCe& pagina);
// "Limpar": the carrier's identity and address emptied, the quantity set to `quantidade`, the
// freight choice kept, and the weights kept or, when given, set to the ones the page shows (typed
// and not saved yet); one statement.
struct PesosTransporteNFCe
{
    QString Bruto;
    QString Liquido;
};
void LimparTransportadoraNFCe(const QString& quantidade,
                              const std::optional<PesosTransporteNFCe>& pesos = {});
// The hidden freight choices: "0" by the issuer, "1" by the recipient.
void FreteTransporteNFCe(int quemPaga);
