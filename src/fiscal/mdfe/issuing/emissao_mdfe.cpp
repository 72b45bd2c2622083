/*
 * Turns a stored manifest row into a signed MDF-e, sends it to the tax authority and records each
 * answer back on the row. GravarManifesto and GravarCampoRegistro store what the user enters;
 * GerarMDFe reads the row, has montar fill the document, signs it and saves key and XML; Enviar
 * sends that build and saves the authorised XML. Closing, cancelling, printing and export then
 * work from the saved XML, so sending has to come first for the two events. The operations share
 * the list componente_.Manifestos, which they clear and refill, so an item taken from it lasts
 * only until the next load.
 */
#include "fiscal/mdfe/issuing/emissao_mdfe.h"

#include "core/services/progresso.h"

#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/danfe/damdfe_rl.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/model/documentos_listados.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "platform/zip/zip_archive.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>

namespace {

// An amount, a weight or a quantity as the server writes it, in exact decimals: the digits of the column's
// text, so 1.005 stays 1.005 and is written 1.01, where the double nearest it (1.00499...) fell
// to 1.00. Nothing readable is 0.
dfe::Decimal DecimalDoBanco(const QString& texto)
{
    return dfe::Decimal::ler(texto.trimmed().toStdString()).value_or(dfe::Decimal());
}

// The fields a traction vehicle and a trailer share, from their `veiculofiscal` row.
template <typename Veiculo>
void CopiarVeiculoMDFe(Veiculo& destino, const QString& idVeiculo, const LinhaMDFe& v)
{
    // The key is passed separately because it comes from the manifest or trailer row that points
    // to the vehicle, while the other fields come from the vehicle's own row. It is a template
    // because the traction vehicle and the trailer are different types with the same field names.
    destino.cInt = idVeiculo;
    destino.placa = v.value(QStringLiteral("placa"));
    destino.RENAVAM = v.value(QStringLiteral("renavam"));
    destino.tara = int(TextoParaInteiro(v.value(QStringLiteral("tarakg"))));
    destino.capKG = int(TextoParaInteiro(v.value(QStringLiteral("capacidadekg"))));
    destino.capM3 = int(TextoParaInteiro(v.value(QStringLiteral("capacidadem3"))));
    // The code is cast without a shift, so a body type the list doesn't hold becomes the value 0
    // and "Fechada/Baú", second in the list, becomes 2.
    destino.tpCar = TpcnTpCarroceria(CodigoTipoCarroceria(v.value(QStringLiteral("tipocarroceria"))));
    destino.UF = v.value(QStringLiteral("uf"));
}

// Positions 21-22 of a key: its model.
QString ModeloDaChave(const QString& chave)
{
    // mid counts from 0, so position 21 is index 20. A key too short to reach it gives an empty
    // model, which matches neither "57" nor "55" in montar, and the reference is then passed over.
    return chave.mid(20, 2);
}

} // namespace

// clang-format off
int CodigoTipoRodado(const QString& t)
{
    // The code is the position in this list plus one: "VAN" at index 3 gives 4, and a text not
    // found gives 6, the code after the five listed. The order is therefore part of the mapping,
    // and an entry put in the middle would shift the codes behind it. The match is exact, accents
    // and case included.
    static const QStringList l{"Truck", "Toco", "Cavalo mecânico", "VAN", "Utilitário"};
    const int i = int(l.indexOf(t));
    return i < 0 ? 6 : i + 1;
}
int CodigoTipoCarroceria(const QString& t)
{
    // Same position-plus-one rule, but an unknown body type gives 0 instead of a last code. The
    // texts are compared with what the vehicle rows hold, so changing a spelling here, even an odd
    // one, makes the rows saved with it fall to 0.
    static const QStringList l{"Aberta", "Fechada/Baú", "Granerela", "Porta-Contêiner", "Sider"};
    const int i = int(l.indexOf(t));
    return i < 0 ? 0 : i + 1;
}
int CodigoUnidadeTransporte(const QString& t)
{
    // Gives 1 to 6 for the listed units and 7 for anything else. montar subtracts 1 before casting
    // to the enumeration, so this list has to keep the enumeration's order.
    static const QStringList l{"Rodoviário tração", "Rodoviário Reboque", "Navio", "Balsa", "Aeronave", "Vagão"};
    const int i = int(l.indexOf(t));
    return i < 0 ? 7 : i + 1;
}
int CodigoUnidadeCarga(const QString& t)
{
    // Gives 1 to 3, or 4 for an unlisted unit; as with the transport units, montar subtracts 1
    // before the cast.
    static const QStringList l{"Container", "ULD", "Pallet"};
    const int i = int(l.indexOf(t));
    return i < 0 ? 4 : i + 1;
}
QString CodigoUnidadeMedida(const QString& t)
{
    // Here the codes don't follow a list order, so they are mapped one by one. An empty or unknown
    // unit gives "03", so montar has a code to convert even when the row names no unit.
    static const QHash<QString, QString> m{{"LT", "04"}, {"KG", "01"}, {"M3", "00"}, {"TON", "02"}};
    return m.value(t, QStringLiteral("03"));
}
// clang-format on

qint64 EmissaoMDFe::ProximoIdMdfe()
{
    return registro_.ProximoId();
}

// Returns an empty text when the manifest was stored, or the message to show when it was refused.
// The row is written in the last step, so a refusal leaves the table as it was. The argument is
// also an output: a blank series is filled in, and recno receives the key Gravar returns, which
// lets the next save of the same screen find its row.
QString EmissaoMDFe::GravarManifesto(ManifestoTela& m)
{
    if (m.empresa.trimmed().isEmpty())
        return NomeUsuario + QStringLiteral(", o campo empresa está em branco, deve ser preenchido!");
    if (m.idVeiculo.trimmed().isEmpty())
        return NomeUsuario + QStringLiteral(", o veículo deve ser informado!");
    // A blank series is taken from the company's record, and becomes "1" when the company isn't
    // found or its series is null or blank. The value goes back into m, so the screen holds the
    // same series as the row.
    if (m.serie.trimmed().isEmpty()) {
        const ResultSet r = rede_.query(QStringLiteral("select seriemdfe from empresa where descricao=") +
                                        ColocarAspas(m.empresa) + QStringLiteral(" limit 1"));
        m.serie = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()).trimmed();
        if (m.serie.isEmpty())
            m.serie = QStringLiteral("1");
    }
    // The cargo's value and weight keep six whole digits: a larger one is refused, never cut by the
    // server to the column's largest.
    for (const auto& [texto, rotulo] :
         {std::pair{m.valorTotalCarga, QStringLiteral("Valor total da mercadoria/carga transportada")},
          std::pair{m.pesoTotalCarga, QStringLiteral("Peso bruto total da carga / mercadoria tranportada")}})
        if (const QString recusa = RecusaNumeroTransporte(texto, rotulo, 6); !recusa.isEmpty())
            return NomeUsuario + QStringLiteral(", ") + recusa;
    // The values are matched to the markers by position. The first arg call has nine values for %1
    // to %9 and the second has eight for %10 to %17, so a new column needs its marker and its
    // value at the same place in the order. The helpers return finished SQL literals, which is why
    // the text has no quotes around the markers.
    QString campos =
        QStringLiteral(
            "empresa=%1,id_veiculo=%2,emissao=%3,inicioviagem=%4,serie=%5,uf=%6,ufdescarregamento=%7,"
            "emitprestaservicotransp=%8,modalidade=%9,valortotalcarga=%10,pesototalcarga=%11,"
            "undmedidapeso=%12,codagendamentoporto=%13,rntrc=%14,ciot=%15,observacao=%16,"
            "observacaofisco=%17")
            .arg(ColocarAspas(m.empresa), ColocarAspas(QString::number(TextoParaInteiro(m.idVeiculo))),
                 DataHoraSql(m.emissao), DataHoraSql(m.inicioViagem), ColocarAspas(m.serie),
                 ColocarAspas(m.uf), ColocarAspas(m.ufDescarregamento), ColocarAspas(m.emitente),
                 ColocarAspas(m.modalidade))
            .arg(NumeroSqlTransporte(m.valorTotalCarga), NumeroSqlTransporte(m.pesoTotalCarga),
                 ColocarAspas(m.undMedidaPeso), ColocarAspas(m.codAgendamentoPorto), ColocarAspas(m.rntrc),
                 ColocarAspas(m.ciot), BlobSqlTransporte(m.observacao), BlobSqlTransporte(m.observacaoFisco));
    // The number is optional: when m.nf holds no value the column is left out of the update and
    // keeps what it had, while a value that is present but blank is written as an empty number.
    if (m.nf)
        campos += QStringLiteral(",nf=") + ColocarAspas(m.nf->trimmed());
    m.recno = registro_.Gravar(m.recno, campos);
    return {};
}

// Stores one cell edited in the list. It returns an empty text on success and the refusal
// otherwise. The column name goes into the update unquoted, so the chain of branches below is also
// the list of accepted columns; a new editable column needs its own branch there, with its own
// conversion to SQL.
QString EmissaoMDFe::GravarCampoRegistro(const QString& recno, const QString& coluna, const QString& valor)
{
    const LinhaMDFe r = linha(recno);
    if (r.isEmpty())
        return NomeUsuario + QStringLiteral(", o manifesto não existe mais, atualize a lista!");
    // The row of a manifest the authority holds is its authorised XML: its fields stay as sent.
    const QString estado = r.value(QStringLiteral("autorizacao")).trimmed();
    // The state is put in capitals before the lookup, so the entries of estadosEmitidos have to be
    // in capitals too. The message shows the state as the row has it.
    if (transporte::MDFe.estadosEmitidos.contains(estado.toUpper()))
        return NomeUsuario + QStringLiteral(", o manifesto ") + r.value(QStringLiteral("nf")) +
               QStringLiteral(" já está ") + estado + QStringLiteral(", seus dados não podem ser alterados!");
    const QString v = valor.trimmed();
    // The row as it would be stored still has its company and its vehicle.
    const auto depois = [&](const QString& c) { return coluna == c ? v : r.value(c).trimmed(); };
    // The test looks at the row as it will be after the edit, not just at the edited cell.
    // Clearing the company is refused, and so is changing the series of a row whose stored company
    // is already blank.
    if (depois(QStringLiteral("empresa")).isEmpty())
        return NomeUsuario + QStringLiteral(", o campo empresa está em branco, deve ser preenchido!");
    if (TextoParaInteiro(depois(QStringLiteral("id_veiculo"))) == 0)
        return NomeUsuario + QStringLiteral(", o veículo deve ser informado!");
    QString sql;
    if (coluna == QLatin1String("emissao") || coluna == QLatin1String("inicioviagem")) {
        // An empty cell, or one whose first two characters read as zero such as "00/00/0000
        // 00:00", clears the date. This test comes before the parsing, which would reject such a
        // text as invalid.
        if (v.isEmpty() || TextoParaInteiro(v.left(2)) == 0) {
            sql = QStringLiteral("null");
        } else {
            // As the grid shows it ("dd/mm/yyyy hh:mm") or as the server gave it.
            QDateTime d = QDateTime::fromString(v, QStringLiteral("dd/MM/yyyy hh:mm"));
            if (!d.isValid())
                d = QDateTime::fromString(v, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            // The last form tried is the server's own: "2024-05-10 08:30:00" becomes
            // "2024-05-10T08:30:00", which the ISO parser reads. Without it, a cell confirmed with
            // the text the server gave would be refused.
            if (!d.isValid())
                d = QDateTime::fromString(QString(v).replace(QLatin1Char(' '), QLatin1Char('T')),
                                          Qt::ISODate);
            if (!d.isValid())
                return NomeUsuario + QStringLiteral(", data inválida, use dd/mm/aaaa hh:mm!");
            // Whichever form was read, the column receives one layout: "10/05/2024 08:30" is
            // stored as '2024-05-10 08:30:00'.
            sql = ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
    } else if (coluna == QLatin1String("serie")) {
        QString serie = v;
        // Clearing the series doesn't leave it empty: it goes back to the company's default or to
        // "1", as in GravarManifesto. The company is read from the stored row because this edit
        // changes only the series.
        if (serie.isEmpty()) {
            const ResultSet e =
                rede_.query(QStringLiteral("select seriemdfe from empresa where descricao=") +
                            ColocarAspas(r.value(QStringLiteral("empresa"))) + QStringLiteral(" limit 1"));
            serie = e.rows.empty() ? QString() : e.rows[0][0].value_or(QString()).trimmed();
            if (serie.isEmpty())
                serie = QStringLiteral("1");
        }
        sql = ColocarAspas(serie);
    } else if (coluna == QLatin1String("nf")) {
        sql = ColocarAspas(v);
    } else if (coluna == QLatin1String("empresa") || coluna == QLatin1String("id_veiculo")) {
        // Chosen in their lookups, never typed.
        sql = ColocarAspas(coluna == QLatin1String("empresa") ? v : QString::number(TextoParaInteiro(v)));
    } else {
        // Reached by every column without a branch above, before any SQL is run.
        return NomeUsuario + QStringLiteral(", este campo não pode ser alterado na lista!");
    }
    registro_.Atualizar(recno, coluna + QLatin1Char('=') + sql);
    return {};
}

void EmissaoMDFe::ExcluirManifesto(const QString& recno)
{
    registro_.Excluir(recno);
}

QString EmissaoMDFe::ClausulaFiltro(const FiltroMDFe& f, QString& erro)
{
    return RegistroTransporte::ClausulaFiltro(transporte::MDFe, f, erro);
}

LinhaMDFe EmissaoMDFe::linha(const QString& recno)
{
    return registro_.Linha(recno);
}

// Replaces the component's list with the manifest in the given XML. The list is cleared before the
// test for a blank text, so a blank text leaves it empty, and the callers recognise a missing XML
// by a count of 0. The buffer reads from bytes without copying it, so bytes has to stay alive
// until the load ends.
void EmissaoMDFe::carregarXml(const QString& xml)
{
    componente_.Manifestos.Clear();
    if (xml.trimmed().isEmpty())
        return;
    QByteArray bytes = xml.toUtf8();
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    componente_.Manifestos.LoadFromStream(b, false);
}

// Finds the numeric code inside the key saved by an earlier build, so that building the same
// manifest again can keep its code. The answer is 0 when there is no usable key or when the key
// belongs to another series or number, for example after the user changed one of them.
int CodigoNumericoMDFe(const QString& chaveGuardada, int serie, int numero)
{
    // The key of an issuer with an alphanumeric CNPJ keeps its letters; the Id's "MDFe" goes.
    QString chave = chaveGuardada.toUpper();
    // The text is already in capitals here, so a letter in lower case isn't lost to the filter and
    // the Id's prefix reads "MDFE". The prefix has to go before the length is tested: an Id has 48
    // characters, the bare key 44.
    chave.remove(QRegularExpression(QStringLiteral("[^0-9A-Z]")));
    if (chave.startsWith(QLatin1String("MDFE")))
        chave.remove(0, 4);
    // The key holds the model at index 20, the series in three digits at 22 and the number in nine
    // digits at 25. For series 1 and number 123 those parts have to read "58", "001" and
    // "000000123".
    if (chave.size() != 44 || chave.mid(20, 2) != QLatin1String("58") || chave.mid(22, 3).toInt() != serie ||
        chave.mid(25, 9).toInt() != numero)
        return 0;
    return ExtrairCodigoChaveAcesso(chave);
}

// Fills an empty manifest from its row and the detail tables, without writing to the database. It
// throws when the issuer's town code isn't a number or when a document key doesn't suit the type
// of issuer. The issuer's data come from the global Emitente, while the accountant is looked up by
// the row's company, so both have to stand for the same company when this runs.
void EmissaoMDFe::montar(mdfe::TMDFe& m, const LinhaMDFe& r)
{
    using namespace mdfe;
    const QString id = ColocarAspas(r.value(QStringLiteral("id_mdfe")));
    // The IBGE code of a place by its name: many names repeat across the states, so the town of
    // the place's own state (its code starts with the state's) comes before a namesake elsewhere.
    auto codigoCidade = [&](const LinhaMDFe& local) {
        const int cuf = UFtoCUF(local.value(QStringLiteral("uf")).trimmed().toUpper());
        // The LIKE comparison yields 1 or 0 for a row, so sorting it in descending order puts the
        // matching towns first. For SP the pattern is '35%'. It sorts instead of filtering, so a
        // town found only under another state still gives a code.
        const QString doEstado = cuf > 0 ? QStringLiteral(" order by cidadecodigo like ") +
                                               ColocarAspas(QString::number(cuf) + QLatin1Char('%')) +
                                               QStringLiteral(" desc")
                                         : QString();
        const ResultSet c = rede_.query(QStringLiteral("select cidadecodigo from cidade where cidade=") +
                                        ColocarAspas(local.value(QStringLiteral("cidade"))) + doEstado +
                                        QStringLiteral(" limit 1"));
        // A town that isn't in the table gives code 0, and the place is added to the manifest with
        // its name all the same.
        return c.rows.empty() ? 0 : int(TextoParaInteiro(c.rows[0][0].value_or(QString())));
    };
    // Reads the rows that hang directly on the manifest. The id is already quoted, and extra is
    // appended to the WHERE clause as it is, so it has to begin with a space and bring its own
    // "and" or "order by".
    auto detalhe = [&](const QString& tabela, const QString& extra = {}) {
        return LinhasSql(rede_, QStringLiteral("select * from ") + tabela +
                                    QStringLiteral(" where tipo='MDFe' and id_tabela=") + id + extra);
    };
    const TConfiguracoesMDFe& conf = componente_.Configuracoes();
    const bool v300 = conf.Geral().VersaoDF == ve300;
    m.infMDFe.versao = v300 ? 3.0 : 1.0;
    TIde& i = m.ide;
    // The web service's state takes precedence over the company's own, which is still the one
    // written in the issuer's address further down. The access key begins with this code, so a
    // change here changes the key.
    i.cUF = UFtoCUF(Emitente.UfWebService.isEmpty() ? Emitente.Uf : Emitente.UfWebService);
    i.tpAmb = conf.WebServices().Ambiente;
    const QString emitente = r.value(QStringLiteral("emitprestaservicotransp"));
    // Another text in the row leaves the type as the document was created with. It has to be
    // settled before the unloading places are read, because ListaCTe and ListaNFe are asked about
    // this same group there.
    if (emitente == QLatin1String("Transportadora"))
        i.tpEmit = emPrestadorServico;
    else if (emitente == QStringLiteral("Transporta Carga Própria"))
        i.tpEmit = emCargaPropria;
    i.mod = QStringLiteral("58");
    i.serie = int(TextoParaInteiro(r.value(QStringLiteral("serie"))));
    i.nMDF = int(TextoParaInteiro(r.value(QStringLiteral("nf"))));
    // Needs the series and number set just above: the code of the saved key is taken over only if
    // the key was made for these two.
    i.cMDF = CodigoNumericoMDFe(r.value(QStringLiteral("chv_mdfe")), i.serie, i.nMDF);
    static const QStringList modais{QStringLiteral("Rodoviário"), QStringLiteral("Aéreo"),
                                    QStringLiteral("Aquaviário"), QStringLiteral("Ferroviário")};
    // The position in the list is cast to the enumeration, so the two have to keep the same order:
    // "Ferroviário" is 3. An unknown mode gives -1 and the field is left untouched.
    const int modal = int(modais.indexOf(r.value(QStringLiteral("modalidade"))));
    if (modal >= 0)
        i.modal = TModalMDFe(modal);
    i.dhEmi = QDateTime::fromString(r.value(QStringLiteral("emissao")), Qt::ISODate);
    // The start of the trip is optional, and a row without it leaves the field unset instead of
    // giving it an invalid date.
    if (!r.value(QStringLiteral("inicioviagem")).trimmed().isEmpty())
        i.dhIniViagem = QDateTime::fromString(r.value(QStringLiteral("inicioviagem")), Qt::ISODate);
    i.tpEmis = conf.Geral().FormaEmissao;
    i.procEmi = procEmi0;
    i.verProc = VersaoSistema;
    i.UFIni = r.value(QStringLiteral("uf"));
    i.UFFim = r.value(QStringLiteral("ufdescarregamento"));
    for (const LinhaMDFe& u : detalhe(QStringLiteral("ufpercurso"), QStringLiteral(" order by recno")))
        i.infPercurso.New().UFPer = u.value(QStringLiteral("uf"));
    // Loading and unloading places share one table, told apart by cargadescarga: 'C' here and 'D'
    // in the loop over the documents. Ordering by recno keeps the places in the same order from
    // one build to the next.
    for (const LinhaMDFe& c : detalhe(QStringLiteral("localcargadescarga"),
                                      QStringLiteral(" and cargadescarga='C' order by recno"))) {
        auto& item = i.infMunCarrega.New();
        item.cMunCarrega = codigoCidade(c);
        item.xMunCarrega = c.value(QStringLiteral("cidade"));
    }

    Temit& e = m.Emit;
    e.CNPJCPF = Emitente.Cnpj;
    e.IE = Emitente.IE;
    e.xNome = Emitente.RazaoSocial;
    e.xFant = Emitente.Fantasia;
    e.enderEmit.xLgr = Emitente.Endereco;
    e.enderEmit.nro = Emitente.Numero;
    e.enderEmit.xCpl = Emitente.Complemento;
    e.enderEmit.xBairro = Emitente.Bairro;
    bool ok = false;
    // toInt reports failure for an empty code as well as for one with letters, so a company
    // without a town code stops the build here instead of going out with code 0.
    e.enderEmit.cMun = Emitente.CodigoCidade.trimmed().toInt(&ok);
    if (!ok)
        throw EZEDiMDFeException(QStringLiteral("'") + Emitente.CodigoCidade +
                                 QStringLiteral("' não é um código de município válido"));
    e.enderEmit.xMun = Emitente.Cidade;
    e.enderEmit.CEP = SomenteNumeros(Emitente.Cep).toInt();
    e.enderEmit.UF = Emitente.Uf;
    e.enderEmit.fone = Emitente.Telefone;
    e.enderEmit.email = Emitente.Email;

    // The road group: layout 1.00 keeps RNTRC, CIOT and the toll vouchers in the group itself;
    // layout 3.00 only inside infANTT, where they are written so that a 3.00 manifest keeps them.
    Trodo& rodo = m.rodo;
    const QString rntrc = SomenteNumeros(r.value(QStringLiteral("rntrc")));
    const QString ciot = SomenteNumeros(r.value(QStringLiteral("ciot")));
    if (v300) {
        rodo.infANTT.RNTRC = rntrc;
        // An entry is created only when there is a number, so a blank CIOT leaves no empty group
        // in the document. The issuer is given as the one responsible for it.
        if (!ciot.isEmpty()) {
            auto& c = rodo.infANTT.infCIOT.New();
            c.CIOT = ciot;
            c.CNPJCPF = Emitente.Cnpj;
        }
    } else {
        rodo.RNTRC = rntrc;
        rodo.CIOT = ciot;
    }
    auto veiculo = [&](const QString& idVeiculo) {
        return LinhasSql(rede_, QStringLiteral("select * from veiculofiscal where id_veiculo=") +
                                    ColocarAspas(idVeiculo));
    };
    const auto tracao = veiculo(r.value(QStringLiteral("id_veiculo")));
    // Without a vehicle row the traction group keeps its initial values, and the drivers below are
    // added to it all the same.
    if (!tracao.empty()) {
        const LinhaMDFe& v = tracao.front();
        CopiarVeiculoMDFe(rodo.veicTracao, r.value(QStringLiteral("id_veiculo")), v);
        rodo.veicTracao.tpRod = TpcnTpRodado(CodigoTipoRodado(v.value(QStringLiteral("tiporodado"))));
    }
    for (const LinhaMDFe& c : detalhe(QStringLiteral("condutores"), QStringLiteral(" order by recno"))) {
        auto& cond = rodo.veicTracao.condutor.New();
        cond.xNome = c.value(QStringLiteral("nome"));
        cond.CPF = SomenteNumeros(c.value(QStringLiteral("cpf")));
    }
    // A trailer is created inside the inner loop, once its vehicle row has been found. A trailer
    // whose vehicle no longer exists is therefore skipped and leaves no blank entry.
    for (const LinhaMDFe& rb : detalhe(QStringLiteral("relacaoreboque"), QStringLiteral(" order by recno")))
        for (const LinhaMDFe& v : veiculo(rb.value(QStringLiteral("id_veiculo"))))
            CopiarVeiculoMDFe(rodo.veicReboque.New(), rb.value(QStringLiteral("id_veiculo")), v);
    // Picks the toll group of the layout in use once, so the loop below is the same for both
    // versions.
    TvalePed& vales = v300 ? rodo.infANTT.valePed : rodo.valePed;
    for (const LinhaMDFe& vp : detalhe(QStringLiteral("valepedagio"), QStringLiteral(" order by recno"))) {
        auto& d = vales.disp.New();
        d.CNPJForn = CnpjSemMascara(vp.value(QStringLiteral("cnpjfornecvale")));
        d.CNPJPg = CnpjSemMascara(vp.value(QStringLiteral("cnpjresponsavelpagto")));
        d.nCompra = vp.value(QStringLiteral("numcomprovantecompra"));
        d.vValePed = DecimalDoBanco(vp.value(QStringLiteral("valorvale")));
    }

    // Seals of three kinds of owner share the table, and id_undtransporte holds the owner's key
    // whichever kind it is: a transport unit, a cargo unit or, for the header, the manifest's
    // id_mdfe. Those keys can have equal numbers, so destinolacre has to be part of the condition.
    auto lacres = [&](const QString& chave, const QString& destino, const QString& ordem = {}) {
        QStringList l;
        for (const LinhaMDFe& x :
             LinhasSql(rede_, QStringLiteral("select numerolacre from lacres where tipo='MDFe' "
                                             "and destinolacre=") +
                                  ColocarAspas(destino) + QStringLiteral(" and id_undtransporte=") +
                                  ColocarAspas(chave) + ordem))
            l << x.value(QStringLiteral("numerolacre"));
        return l;
    };
    // Adds the transport units of one referenced document, with their seals and cargo units. Both
    // levels are in one table and use the same link column: a row with destino 'T' has the
    // document's id_referencia there, and a row with 'C' has the id_undtransporte of the unit that
    // carries it. CT-e and NF-e entries both use this function.
    auto unidades = [&](const QString& idReferencia, TinfUnidTranspCTeCollection& lista) {
        for (const LinhaMDFe& u :
             LinhasSql(rede_, QStringLiteral("select * from unidadetransportecarga where "
                                             "tipo='MDFe' and destino='T' and id_referencia=") +
                                  ColocarAspas(idReferencia) + QStringLiteral(" order by recno"))) {
            auto& t = lista.New();
            const QString idUnidade = u.value(QStringLiteral("id_undtransporte"));
            // The codes start at 1 and the enumeration at 0: "Navio" has code 3 and becomes
            // position 2, and an unlisted type has code 7 and becomes position 6.
            t.tpUnidTransp =
                TpcnUnidTransp(CodigoUnidadeTransporte(u.value(QStringLiteral("tipotransporte"))) - 1);
            t.idUnidTransp = u.value(QStringLiteral("identificacao")).toUpper();
            for (const QString& n : lacres(idUnidade, QStringLiteral("Transporte")))
                t.lacUnidTransp.New().nLacre = n;
            for (const LinhaMDFe& c :
                 LinhasSql(rede_, QStringLiteral("select * from unidadetransportecarga where "
                                                 "tipo='MDFe' and destino='C' and id_referencia=") +
                                      ColocarAspas(idUnidade) + QStringLiteral(" order by recno"))) {
                auto& uc = t.infUnidCarga.New();
                uc.tpUnidCarga =
                    TpcnUnidCarga(CodigoUnidadeCarga(c.value(QStringLiteral("tipotransporte"))) - 1);
                uc.idUnidCarga = c.value(QStringLiteral("identificacao")).toUpper();
                for (const QString& n :
                     lacres(c.value(QStringLiteral("id_undtransporte")), QStringLiteral("Carga")))
                    uc.lacUnidCarga.New().nLacre = n;
                uc.qtdRat = DecimalDoBanco(c.value(QStringLiteral("qtderateada")));
            }
            t.qtdRat = DecimalDoBanco(u.value(QStringLiteral("qtderateada")));
        }
    };
    int qCTe = 0, qNFe = 0;
    for (const LinhaMDFe& d : detalhe(QStringLiteral("localcargadescarga"),
                                      QStringLiteral(" and cargadescarga='D' order by recno"))) {
        auto& mun = m.infDoc.infMunDescarga.New();
        mun.cMunDescarga = codigoCidade(d);
        mun.xMunDescarga = d.value(QStringLiteral("cidade"));
        // The references hang on the unloading place's recno, not on the manifest's id, although
        // the column is again called id_tabela.
        for (const LinhaMDFe& ref :
             LinhasSql(rede_, QStringLiteral("select * from notareferencia where tipo='MDFe' "
                                             "and id_tabela=") +
                                  ColocarAspas(d.value(QStringLiteral("recno"))) +
                                  QStringLiteral(" order by recno"))) {
            const QString chave = ref.value(QStringLiteral("chave"));
            const QString modelo = ModeloDaChave(chave);
            // The manifest lists the CT-e of a transport provider or the NF-e of a carrier of its
            // own cargo, and counts what it lists: a key of the other kind would be left out of
            // the document while the counts the authority checks still claimed it.
            if ((modelo == QLatin1String("57") && !ListaCTe(i)) ||
                (modelo == QLatin1String("55") && !ListaNFe(i)))
                throw EZEDiMDFeException(
                    QStringLiteral("A chave ") + chave +
                    (modelo == QLatin1String("57")
                         ? QStringLiteral(" é de um CT-e, e o manifesto de \"Transporta "
                                          "Carga Própria\" relaciona somente NF-e")
                         : QStringLiteral(" é de uma NF-e, e o manifesto de "
                                          "\"Transportadora\" relaciona somente CT-e")) +
                    QStringLiteral(": escolha o tipo de emitente ou tire a chave do manifesto."));
            // Each counter rises where its entry is created, so the totals agree with the lists in
            // the document. A key of another model, or one too short to have a model, is neither
            // listed nor counted.
            if (modelo == QLatin1String("57")) {
                auto& c = mun.infCTe.New();
                c.chCTe = chave;
                unidades(ref.value(QStringLiteral("id_referencia")), c.infUnidTransp);
                ++qCTe;
            } else if (modelo == QLatin1String("55")) {
                auto& n = mun.infNFe.New();
                n.chNFe = chave;
                n.SegCodBarra = ref.value(QStringLiteral("segundachave"));
                unidades(ref.value(QStringLiteral("id_referencia")), n.infUnidTransp);
                ++qNFe;
            }
        }
    }
    // A total is set when there is something to count; otherwise the field stays as it was created
    // instead of being given a zero. The cargo's value and weight follow the same rule.
    if (qCTe > 0)
        m.tot.qCTe = qCTe;
    if (qNFe > 0)
        m.tot.qNFe = qNFe;
    const dfe::Decimal valor = DecimalDoBanco(r.value(QStringLiteral("valortotalcarga")));
    if (valor.positivo())
        m.tot.vCarga = valor;
    bool unidadeOk = false;
    m.tot.cUnid = StrToUnidMed(unidadeOk, CodigoUnidadeMedida(r.value(QStringLiteral("undmedidapeso"))));
    const dfe::Decimal peso = DecimalDoBanco(r.value(QStringLiteral("pesototalcarga")));
    if (peso.positivo())
        m.tot.qCarga = peso;
    // The header's seals are read newest first, unlike the other lists above, which follow the
    // order of recno or give none.
    for (const QString& n : lacres(r.value(QStringLiteral("id_mdfe")), QStringLiteral("Cabeçalho"),
                                   QStringLiteral(" order by recno desc")))
        m.lacres.New().nLacre = n;
    m.infAdic.infCpl = r.value(QStringLiteral("observacao"));
    m.infAdic.infAdFisco = r.value(QStringLiteral("observacaofisco"));
    const ResultSet contador =
        rede_.query(QStringLiteral("select SpedContadorCnpj,SpedContadorCpf from empresa where descricao=") +
                    ColocarAspas(r.value(QStringLiteral("empresa"))) + QStringLiteral(" limit 1"));
    // The accountant, when registered, comes first among those allowed to download the XML. One
    // entry is made for both columns: the CNPJ if there is one, else the CPF. A null column counts
    // as blank, and with both blank no entry is made.
    if (!contador.rows.empty()) {
        const QString cnpj = CnpjSemMascara(contador.rows[0][0].value_or(QString()));
        const QString cpf = SomenteNumeros(contador.rows[0][1].value_or(QString()));
        if (!cnpj.isEmpty() || !cpf.isEmpty())
            m.autXML.New().CNPJCPF = cnpj.isEmpty() ? cpf : cnpj;
    }
    for (const LinhaMDFe& a :
         detalhe(QStringLiteral("autorizadownload"), QStringLiteral(" order by recno desc")))
        m.autXML.New().CNPJCPF = CnpjSemMascara(a.value(QStringLiteral("cpf_cnpj")));
}

// Builds and signs the manifest and leaves it as the single item of the component's list, where
// Enviar and CarregarParaImpressao pick it up. It returns false, with the list empty, when the row
// no longer exists. Errors raised by montar or by the signing go to the caller before the row is
// touched.
bool EmissaoMDFe::GerarMDFe(const QString& idMdfe)
{
    const LinhaMDFe r = registro_.LinhaPorId(idMdfe);
    componente_.Manifestos.Clear();
    if (r.isEmpty())
        return false;
    Manifesto& item = componente_.Manifestos.Add();
    montar(item.MDFe, r);
    componente_.Manifestos.GerarMDFe();
    componente_.Manifestos.Assinar();
    // Saved after signing, so the row holds the very build that is about to be sent. Two later
    // steps depend on it: the next build takes the numeric code from this key, and Consultar uses
    // this XML to recover an authorisation whose answer was lost.
    registro_.Atualizar(r.value(QStringLiteral("recno")),
                        QStringLiteral("chv_mdfe=") + ColocarAspas(item.NumID()) + QStringLiteral(",xml=") +
                            BlobSqlTransporte(item.XMLOriginal()));
    return true;
}

// Sends one manifest. A refusal before sending or a failure while sending comes back in texto with
// ok false; once authorised, ok is true and trouble with the file copy or the printout is reported
// in fields of its own.
RespostaMDFe EmissaoMDFe::Enviar(const QString& recno, bool imprimir)
{
    RespostaMDFe resposta;
    LinhaMDFe r;
    QString estado;
    if (!registro_.PrepararEnvio(recno, r, estado, resposta.texto))
        return resposta;
    // The printing component is shared, and CarregarParaImpressao may have left these marks on it
    // from a cancelled or closed manifest. Without the reset, the new manifest would be printed
    // with them.
    if (auto* impressora = dynamic_cast<TZEDiMDFeDAMDFeRL*>(componente_.DAMDFE()))
        impressora->Cancelada = impressora->Encerrado = false;
    // The progress window stays while the document is built and the authority answers, and
    // closes however the sending ends.
    struct ProgressoEnvio
    {
        ProgressoEnvio()
        {
            ControlarProgresso({}, QStringLiteral("criar"), {}, 7, 0);
            MostrarProgresso(QStringLiteral("Gerando MDFe..."), {}, 0, 7, 1);
        }
        // Runs on the early return, on the normal end and when an exception leaves the function,
        // so the window closes in those cases without a call at each exit.
        ~ProgressoEnvio() { ControlarProgresso({}, QStringLiteral("fechar"), {}, 0, 0); }
    } progresso;
    // Stands outside the try below: a document that can't be built, for example because of a key
    // of the wrong kind, raises its error to the caller and doesn't mark the row as pending, since
    // nothing was sent.
    GerarMDFe(r.value(QStringLiteral("id_mdfe")));
    MostrarProgresso(QStringLiteral("Gerando MDFe..."), QStringLiteral("Iniciando envio..."), 0, 7, 2);
    // A failure the component's log handler takes answers false instead of raising: the manifest
    // was not authorised all the same.
    try {
        if (!componente_.Enviar(1, false, true))
            throw EZEDiMDFeException(componente_.WebServices().Retorno.Msg);
    } catch (const std::exception& e) {
        // Only a row that had no state yet becomes pending; one that already had a state, such as
        // an earlier failed attempt, keeps it.
        if (estado.isEmpty())
            registro_.MarcarPendente(recno);
        resposta.texto = QString::fromUtf8(e.what());
        return resposta;
    }
    Manifesto& item = componente_.Manifestos.Items(0);
    // The row takes the authorised XML before anything else may fail: a row left unmarked would
    // be sent again and authorised twice.
    registro_.Atualizar(recno, QStringLiteral("xmlautorizado=") + BlobSqlTransporte(item.XMLOriginal()) +
                                   QStringLiteral(",autorizacao='Autorizado',ambiente=") +
                                   ColocarAspas(AmbienteTextoTransporte(
                                       componente_.Configuracoes().WebServices().Ambiente == taProducao)));
    // Comes after the update of the row, so a folder that can't be written doesn't cost the record
    // of the authorisation.
    resposta.erroArquivo = GravarCopiaXmlTransporte(
        [&] { return item.GravarXML(item.NumID(), QDir(PastaPrograma()).filePath(QStringLiteral("nfe"))); });
    resposta.ok = true;
    resposta.texto = item.Msg();
    // The manifest is authorised whatever befalls its printout: a printer failure is told apart.
    if (imprimir)
        try {
            componente_.Manifestos.Imprimir();
        } catch (const std::exception& e) {
            resposta.erroImpressao = QString::fromUtf8(e.what()).trimmed();
        }
    return resposta;
}

// Puts the manifest to be printed in the component's list and returns false if its row is gone. An
// authorised manifest is loaded from its saved XML. One without it is built again through
// GerarMDFe, so previewing an unsent manifest also rewrites its key and XML in the row.
bool EmissaoMDFe::CarregarParaImpressao(const QString& recno)
{
    const LinhaMDFe r = linha(recno);
    if (r.isEmpty())
        return false;
    if (!r.value(QStringLiteral("xmlautorizado")).trimmed().isEmpty())
        carregarXml(r.value(QStringLiteral("xmlautorizado")));
    else
        GerarMDFe(r.value(QStringLiteral("id_mdfe")));
    if (auto* impressora = dynamic_cast<TZEDiMDFeDAMDFeRL*>(componente_.DAMDFE())) {
        const QString estado = r.value(QStringLiteral("autorizacao"));
        // Compared with the exact words enviarEvento writes to the row, so the spelling has to
        // stay the same in both places. Both marks are set on every load, which also removes those
        // of the manifest printed before.
        impressora->Cancelada = estado == QLatin1String("Cancelado");
        impressora->Encerrado = estado == QLatin1String("Encerrado");
    }
    return true;
}

void EmissaoMDFe::Imprimir(const QString& recno)
{
    if (CarregarParaImpressao(recno))
        componente_.Manifestos.Imprimir();
}

namespace {

QString LinhasRetornoEvento(const mdfe::TRetInfEvento& r)
{
    return QStringLiteral("Ambiente: ") + AmbienteTextoTransporte(r.tpAmb == taProducao) +
           QStringLiteral("\r\nStatus Código: ") + QString::number(r.cStat) + QStringLiteral("\r\nMotivo: ") +
           r.xMotivo;
}

bool Duplicidade(const QString& erro)
{
    // The refusal arrives here as the text of an exception, so a repeated event is recognised by
    // its wording, whatever the case of the letters.
    return erro.toUpper().contains(QStringLiteral("DUPLICIDADE DE EVENTO"));
}

} // namespace

void EmissaoMDFe::enviarEventoOuFalhar()
{
    // A refusal the component's log handler takes answers false instead of raising: the event was
    // not registered all the same.
    if (!componente_.EnviarEvento(1))
        throw EZEDiMDFeException(componente_.WebServices().EnvEvento.Mensagem);
}

// The common path of closing and cancelling. A missing row gives an empty response with ok false,
// a missing authorised XML throws, and a refusal of the event comes back in texto. For a
// cancelling, motivoCancelamento_ has to be set beforehand, as Cancelar does.
RespostaMDFe EmissaoMDFe::enviarEvento(const QString& recno, bool cancelamento)
{
    RespostaMDFe resposta;
    const LinhaMDFe r = linha(recno);
    if (r.isEmpty())
        return resposta;
    carregarXml(r.value(QStringLiteral("xmlautorizado")));
    if (componente_.Manifestos.Count() == 0)
        throw EZEDiMDFeException(NomeUsuario +
                                 QStringLiteral(", o manifesto não tem o XML autorizado, envie-o antes!"));
    Manifesto& item = componente_.Manifestos.Items(0);
    componente_.EventoMDFe.Evento.Clear();
    mdfe::TInfEvento& e = componente_.EventoMDFe.Evento.New().InfEvento;
    // The key and the protocol are taken from the authorised XML, not from the row's columns, so
    // they belong to the same authorised document.
    e.chMDFe = item.NumID();
    e.CNPJ = Emitente.Cnpj;
    e.dhEvento = QDateTime::currentDateTime();
    e.nSeqEvento = 1;
    e.detEvento.nProt = item.MDFe.procMDFe.nProt;
    QString estadoDuplicidade;
    if (cancelamento) {
        e.tpEvento = evCancelamento;
        e.detEvento.xJust = motivoCancelamento_.trimmed();
        estadoDuplicidade = QStringLiteral("Cancelado");
    } else {
        e.tpEvento = evEncerramento;
        e.detEvento.dtEnc = QDateTime(QDate::currentDate(), QTime(0, 0));
        const auto& descargas = item.MDFe.infDoc.infMunDescarga;
        // The manifest is closed at its first unloading place, and the state is read from the
        // first two digits of the town's code: 3550308 gives 35. Without an unloading place both
        // are 0.
        const int cMun = descargas.Count() > 0 ? descargas[0].cMunDescarga : 0;
        e.detEvento.cUF = QString::number(cMun).left(2).toInt();
        e.detEvento.cMun = cMun;
        estadoDuplicidade = QStringLiteral("Encerrado");
    }
    try {
        enviarEventoOuFalhar();
    } catch (const std::exception& ex) {
        const QString erro = QString::fromUtf8(ex.what());
        // A duplicate means the authority already registered this event, perhaps when an earlier
        // answer was lost, so the row is brought to that state. ok stays false because this call
        // registered nothing, and the text tells the user why.
        if (Duplicidade(erro)) {
            QString campos = QStringLiteral("autorizacao=") + ColocarAspas(estadoDuplicidade);
            // There is no answer to read the environment from in this case, so it is taken from
            // the configuration; after a normal cancelling it comes from the answer itself.
            if (cancelamento)
                campos += QStringLiteral(",ambiente=") +
                          ColocarAspas(AmbienteTextoTransporte(
                              componente_.Configuracoes().WebServices().Ambiente == taProducao));
            registro_.Atualizar(recno, campos);
            resposta.texto = (cancelamento ? QStringLiteral("Documento já foi cancelado: ")
                                           : QStringLiteral("Documento já foi encerrado: ")) +
                             QStringLiteral("\r\n") + erro;
        } else {
            resposta.texto = erro;
        }
        return resposta;
    }
    const mdfe::TRetInfEvento& ret = componente_.EventoMDFe.Evento[0].RetInfEvento;
    resposta.texto = LinhasRetornoEvento(ret);
    resposta.imprimirEvento = true;
    // A closing is recorded once the sending raised no error. A cancelling also needs one of the
    // two status codes tested below; with another code the row stays as it was, ok stays false and
    // texto shows the authority's reason.
    if (!cancelamento) {
        resposta.ok = true;
        registro_.Atualizar(recno, QStringLiteral("autorizacao='Encerrado'"));
    } else if (ret.cStat == 101 || ret.cStat == 135) {
        resposta.ok = true;
        resposta.titulo = QStringLiteral("Sucesso");
        registro_.Atualizar(recno, QStringLiteral("autorizacao='Cancelado',xmlcancelado=") +
                                       BlobSqlTransporte(item.XMLOriginal()) + QStringLiteral(",ambiente=") +
                                       ColocarAspas(AmbienteTextoTransporte(ret.tpAmb == taProducao)));
    }
    return resposta;
}

RespostaMDFe EmissaoMDFe::Encerrar(const QString& recno)
{
    return enviarEvento(recno, false);
}

RespostaMDFe EmissaoMDFe::Cancelar(const QString& recno, const QString& motivo)
{
    // enviarEvento receives no reason as an argument and reads it from this field, so it has to be
    // set before the call.
    motivoCancelamento_ = motivo;
    return enviarEvento(recno, true);
}

QString EmissaoMDFe::TextoCancelamentoContador(int caracteres)
{
    return RegistroTransporte::TextoCancelamentoContador(caracteres);
}

// Asks the authority which manifests of the issuer are still open. The result pairs each key with
// its protocol, which is what EncerrarNaoEncerrado needs to close one. cabecalho is filled after a
// successful query; a failed one throws and leaves it unchanged.
std::vector<ManifestoNaoEncerrado> EmissaoMDFe::ConsultarNaoEncerrados(QString& cabecalho)
{
    componente_.Manifestos.Clear();
    componente_.EventoMDFe.Evento.Clear();
    TMDFeConsultaMDFeNaoEnc& c = componente_.WebServices().ConsMDFeNaoEnc;
    if (!componente_.WebServices().ConsultaMDFeNaoEnc(CnpjSemMascara(Emitente.Cnpj)))
        throw EZEDiMDFeException(c.Mensagem);
    cabecalho = QStringLiteral("Ambiente: ") + AmbienteTextoTransporte(c.tpAmb == taProducao) +
                QStringLiteral("\n\rStatus Código: ") + QString::number(c.cStat) +
                QStringLiteral("\n\rMotivo: ") + c.xMotivo;
    std::vector<ManifestoNaoEncerrado> l;
    for (const auto& i : c.InfMDFe)
        l.push_back({i.chMDFe, i.nProt});
    return l;
}

// Closes a manifest from the authority's list, which may have no row in this database. The
// protocol therefore comes from that query and the closing place from the caller, not from a saved
// XML. Unlike enviarEvento, it doesn't catch a refusal: the exception goes to the caller and no
// row is changed.
RespostaMDFe EmissaoMDFe::EncerrarNaoEncerrado(const ManifestoNaoEncerrado& m, const QString& uf,
                                               const QString& cMun)
{
    RespostaMDFe resposta;
    componente_.Manifestos.Clear();
    componente_.EventoMDFe.Evento.Clear();
    mdfe::TInfEvento& e = componente_.EventoMDFe.Evento.New().InfEvento;
    e.chMDFe = m.chave;
    e.CNPJ = Emitente.Cnpj;
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = evEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = m.protocolo;
    e.detEvento.dtEnc = QDateTime(QDate::currentDate(), QTime(0, 0));
    e.detEvento.cUF = UFtoCUF(uf.trimmed().toUpper());
    e.detEvento.cMun = int(TextoParaInteiro(cMun));
    enviarEventoOuFalhar();
    const auto linhas = LinhasSql(rede_, QStringLiteral("select recno from danfemdfe where chv_mdfe=") +
                                             ColocarAspas(m.chave));
    // If the manifest does have a row here, its state is updated to match. This comes after the
    // event was accepted, so the row isn't marked as closed for a refused request.
    if (!linhas.empty())
        rede_.execute(QStringLiteral("update danfemdfe set Autorizacao='Encerrado' where recno=") +
                      ColocarAspas(linhas.front().value(QStringLiteral("recno"))));
    resposta.ok = resposta.imprimirEvento = true;
    resposta.texto = LinhasRetornoEvento(componente_.EventoMDFe.Evento[0].RetInfEvento);
    return resposta;
}

// Asks for the manifest's situation by its key and records the answer on the row. A missing row
// gives an empty response with ok false.
RespostaMDFe EmissaoMDFe::Consultar(const QString& recno)
{
    RespostaMDFe resposta;
    const LinhaMDFe r = linha(recno);
    if (r.isEmpty())
        return resposta;
    TMDFeConsulta& c = componente_.WebServices().Consulta;
    c.setMDFeChave(r.value(QStringLiteral("chv_mdfe")));
    // A manifest the authority authorised while its answer was lost holds only the signed build it
    // sent: the query is given that build, which takes the authority's protocol, so the row keeps
    // the authorised XML its closing, cancelling, printout and export read.
    const bool semAutorizado = r.value(QStringLiteral("xmlautorizado")).trimmed().isEmpty();
    // When the row already has its authorised XML, the empty text just clears the list, so the
    // query has no document to complete and the saved XML isn't replaced.
    carregarXml(semAutorizado ? r.value(QStringLiteral("xml")) : QString());
    c.Executar();
    QString autorizado;
    if (semAutorizado && componente_.Manifestos.Count() > 0) {
        const Manifesto& item = componente_.Manifestos.Items(0);
        // The build is accepted as authorised on two conditions: its key is the one queried, and
        // the XML now contains the protocol group. Otherwise autorizado stays empty and the signed
        // build isn't stored as an authorised one.
        if (item.NumID() == c.MDFeChave() && item.XMLOriginal().contains(QStringLiteral("<protMDFe")))
            autorizado = QStringLiteral("xmlautorizado=") + BlobSqlTransporte(item.XMLOriginal());
    }
    resposta.texto = registro_.GravarSituacao(
        r,
        {c.tpAmb == taProducao, c.verAplic, c.cStat, c.xMotivo, c.cUF, c.dhRecbto, c.Protocolo, c.DadosMsg},
        resposta.ok, autorizado);
    return resposta;
}

QString EmissaoMDFe::StatusServico()
{
    TMDFeStatusServico& s = componente_.WebServices().StatusServico;
    // Needs no manifest loaded. A failed query throws, so the text below is put together from an
    // answer that did arrive.
    if (!s.Executar())
        throw EZEDiMDFeException(s.Mensagem);
    // The system's short date and time.
    const QString formato = QStringLiteral("dd/MM/yy hh:mm:ss");
    return QStringLiteral("Status Serviço\nAmbiente: ") + AmbienteTextoTransporte(s.tpAmb == taProducao) +
           QStringLiteral("\nVersão aplicativo: ") + s.verAplic + QStringLiteral("\nStatus Código: ") +
           QString::number(s.cStat) + QStringLiteral("\nMotivo: ") + s.xMotivo + QStringLiteral("\nUF: ") +
           QString::number(s.cUF) + QStringLiteral("\nData hora recebimento: ") +
           s.dhRecbto.toString(formato) + QStringLiteral("\nTempo médio: ") + QString::number(s.TMed) +
           QStringLiteral("\nData hora retorno: ") + s.dhRetorno.toString(formato);
}

QString EmissaoMDFe::Exportar(const QString& sqlRegistro, const QString& pasta)
{
    // registro_ chooses the rows and calls this function to write a file. The manifest passes
    // through the component's shared list, which is replaced on each call. An XML that yields no
    // manifest returns false and writes no file.
    return registro_.Exportar(sqlRegistro, pasta,
                              [this](const QString& xml, const QString& nome, const QString& sub) {
                                  carregarXml(xml);
                                  if (componente_.Manifestos.Count() == 0)
                                      return false;
                                  componente_.Manifestos.Items(0).GravarXML(nome, sub);
                                  return true;
                              });
}
