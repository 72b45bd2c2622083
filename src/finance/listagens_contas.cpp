/*
 * Prepares what the accounts lists print or export: the listings offered for each kind of entry, a
 * text file with semicolons, and tables filled for the reports. Entries and parties are read
 * through `rede`; report tables are written through `trabalho`, except the invoice's, which is
 * made on `rede` itself. The two functions that walk a Dataset move its cursor and put it back on
 * the first row when the walk ends. Totals are gathered in memory by TotalizarPorParte and then
 * stored by GravarTotaisPorParte, and an invoice's selection is checked by VerificarFatura before
 * GravarFatura writes it.
 */
#include "finance/listagens_contas.h"

#include "finance/campos_lancamento.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"

#include "platform/sql/transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <map>

namespace {

// The order here is the order of the first columns of an exported line, so moving a name moves a
// column in the file. A name added here must also go into TextoCamposFixos, or LinhaExportacao
// writes that field a second time among the extra ones.
const char* const CamposFixos[] = {"recno",
                                   "empresa",
                                   "tipo",
                                   "custoprincipal",
                                   "custosecundario",
                                   "formapagamento",
                                   "documento",
                                   "datadocumento",
                                   "cliente",
                                   "datavencimento",
                                   "valorprevisto",
                                   "datapagamento",
                                   "valorreal",
                                   "clienteconta",
                                   "numerodocumento",
                                   "tipolancamento",
                                   "conciliado",
                                   "anexado",
                                   "datahoraatualizado",
                                   "operador",
                                   "valororiginal",
                                   "datacompetencia",
                                   "documentoauxiliar"};

// The fixed list as one text: another field is written only when its name is not inside it (a
// substring test, so "nf" inside "conciliado"... is not, but "tipo" is).
const QString TextoCamposFixos =
    "RECNO, EMPRESA, TIPO, CUSTOPRINCIPAL, CUSTOSECUNDARIO, FORMAPAGAMENTO, DOCUMENTO, DATADOCUMENTO, "
    "CLIENTE, "
    "DATAVENCIMENTO, VALORPREVISTO, DATAPAGAMENTO, VALORREAL, CLIENTECONTA, NUMERODOCUMENTO,TIPOLANCAMENTO, "
    "CONCILIADO, ANEXADO, DATAHORAATUALIZADO, OPERADOR, VALORORIGINAL, DATACOMPETENCIA, DOCUMENTOAUXILIAR";

// The export's form of a value. A field that the dataset lacks or that is null gives empty text,
// so its column stays in the line and the later ones keep their places.
QString TextoDoCampo(Dataset& ds, const QString& nome)
{
    const Field* f = ds.findField(nome);
    if (!f || f->isNull())
        return {};
    if (f->type() == FieldType::Date)
        return f->asDate().toString("dd/MM/yyyy");
    if (f->type() == FieldType::DateTime)
        return f->asDateTime().toString("dd/MM/yyyy hh:mm:ss");
    // Two decimals and a comma, without a thousands separator: 1234.5 becomes 1234,50.
    if (f->type() == FieldType::Float)
        return QString::number(f->asFloat(), 'f', 2).replace('.', ',');
    return f->asString();
}

// The first column of the first row; no row and a null value both come back as empty text, so the
// caller cannot tell them apart.
QString Um(Connection& c, const QString& sql)
{
    const ResultSet r = c.query(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

// Null goes out without quotes, because a quoted one would reach the server as text and not as an
// absent date.
QString DataOuNula(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// The first of the texts that is not blank.
QString PrimeiroPreenchido(const QString& a, const QString& b)
{
    return a.trimmed().isEmpty() ? b : a;
}

} // namespace

// The three synthetic listings are common to kinds 1 to 8 and stay together in each list; the
// titles around them depend on the kind. Another kind gets an empty list.
QStringList ListagensDoTipo(const QString& tipo)
{
    const QStringList sinteticas = {"Listagem Sintética", "Listagem Sintética sem quebrar texto",
                                    "Listagem Sintética com Histórico"};
    if (tipo == "1")
        return QStringList{"Gerar Arquivo TXT", "Listagem Analítica"} + sinteticas +
               QStringList{"Listagem Fr3", "Total por fornecedor"};
    if (tipo == "2")
        return QStringList{"Gerar Arquivo TXT", "Fatura", "Fatura Completa", "Listagem Analítica",
                           "Listagem de Boletos Emitidos"} +
               sinteticas + QStringList{"Romaneio de Cobrança", "Listagem Fr3", "Total por cliente"};
    if (tipo == "3" || tipo == "4")
        return QStringList{"Gerar Arquivo TXT", "Listagem Analítica", "Listagem de Boletos Emitidos"} +
               sinteticas +
               QStringList{"Listagem Fr3", tipo == "3" ? "Total por fornecedor" : "Total por cliente"};
    if (tipo == "5" || tipo == "6")
        return QStringList{"Gerar Arquivo TXT", "Listagem Analítica"} + sinteticas +
               QStringList{"Listagem Fr3", "Total por vendedor"};
    // The text export is not offered here, in step with ArquivoExportacao, which has no file name
    // for kind 7.
    if (tipo == "7")
        return QStringList{"Listagem Analítica"} + sinteticas + QStringList{"Total por fornecedor"};
    if (tipo == "8")
        return QStringList{"Gerar Arquivo TXT", "Listagem Analítica"} + sinteticas +
               QStringList{"Listagem Fr3", "Total por cliente"};
    return {};
}

QStringList ListagensDaLoja(Connection& conexao)
{
    QStringList saida;
    for (const auto& l :
         conexao
             .query("select tituloformulario from impressaotipo where modulo='Financeiro' and "
                    "ativo='S' order by tituloformulario")
             .rows)
        saida << l[0].value_or(QString());
    return saida;
}

// The kinds are grouped as in ContatoDaParte: suppliers for 1, 3 and 7, sellers for 5 and 6.
// Anything else, an unknown kind included, is headed as a customer.
QString CabecalhoParte(const QString& tipo)
{
    if (tipo == "1" || tipo == "3" || tipo == "7")
        return "Fornecedor";
    if (tipo == "5" || tipo == "6")
        return "Vendedor";
    return "Cliente";
}

QString ArquivoExportacao(const QString& tipo)
{
    static const std::map<QString, QString> arquivos = {
        {"1", "pagar.txt"}, {"2", "receber.txt"},      {"3", "pagas.txt"},  {"4", "recebido.txt"},
        {"5", "pagar.txt"}, {"6", "comissaopaga.txt"}, {"8", "perdido.txt"}};
    const auto i = arquivos.find(tipo);
    // Empty text means the kind has no export file, so the caller has to test for it before
    // building a path.
    return i == arquivos.end() ? QString() : i->second;
}

QString LinhaExportacao(Dataset& lista)
{
    QString linha;
    for (const char* c : CamposFixos)
        linha += TextoDoCampo(lista, QString::fromLatin1(c)) + ";";
    // After the fixed columns come the other stored fields in the dataset's own order, so this
    // part of the line changes with the query behind the list. Calculated fields and blobs are
    // left out.
    for (int i = 0; i < lista.fieldCount(); ++i) {
        const Field& f = lista.field(i);
        if (f.calculated() || f.type() == FieldType::Blob || TextoCamposFixos.contains(f.name().toUpper()))
            continue;
        linha += TextoDoCampo(lista, f.name()) + ";";
    }
    return linha;
}

// Returns the number of lines written, or -1 when the file could not be opened or completely
// written. With apenasMarcados and no marks the result is an empty file and 0, which is not a
// failure.
int ExportarLista(Dataset& lista, const QString& arquivo, const QStringList& marcados, bool apenasMarcados)
{
    QFile f(arquivo);
    // An earlier export of the same name is emptied first. A file created here can be read and
    // written by its owner only.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return -1;
    int linhas = 0;
    bool gravou = true;
    lista.first();
    while (!lista.eof() && gravou) {
        if (!apenasMarcados || marcados.contains(lista.fieldByName("recno").asString())) {
            // Converted before writing because write() counts bytes: an accented letter takes two
            // in UTF-8, so comparing with the text's length would report a short write that did
            // not happen.
            const QByteArray linha = (LinhaExportacao(lista) + "\r\n").toUtf8();
            gravou = f.write(linha) == linha.size();
            ++linhas;
        }
        lista.next();
    }
    lista.first();
    // A full disk shows only when the buffered lines reach it: a file cut short is no export.
    if (!gravou || !f.flush())
        return -1;
    return linhas;
}

// Finds the party by name in the table that suits the kind of entry. The address is filled for
// customers only, and a party that is not found leaves both fields empty.
ContatoParte ContatoDaParte(Connection& conexao, const QString& tipo, const QString& cliente)
{
    ContatoParte c;
    // Tells whether a row was found, not whether it held a phone; kind 8 below relies on that
    // answer. `endereco` must be true only for a query with four columns, since columns 2 and 3
    // are read then.
    const auto ler = [&](const QString& sql, bool endereco) {
        const ResultSet r = conexao.query(sql);
        if (r.rows.empty())
            return false;
        const auto v = [&r](int i) { return r.rows[0][i].value_or(QString()); };
        // The business phone comes before the home one, and the billing address before the general
        // one; a blank text counts as missing.
        c.telefone = PrimeiroPreenchido(v(0), v(1));
        if (endereco)
            c.endereco = PrimeiroPreenchido(v(2), v(3));
        return true;
    };
    const QString nome = ColocarAspas(cliente);
    const QString sqlCliente =
        "select fonecomercial,foneresidencial,enderecocob,endereco from cliente where fantasia=" + nome +
        " limit 1";
    const QString sqlVendedor =
        "select fonecomercial,foneresidencial from vendedor where nome=" + nome + " limit 1";
    // Kind 8 may belong to a customer or a seller, so the customer is looked up inside the
    // condition and the seller only when no customer row exists. A customer found without a phone
    // does not lead on to the seller.
    if (tipo == "1" || tipo == "3" || tipo == "7")
        ler("select fonecomercial,foneresidencial from fornec where fantasia=" + nome + " limit 1", false);
    else if (tipo == "2" || tipo == "4")
        ler(sqlCliente, true);
    else if (tipo == "5" || tipo == "6")
        ler(sqlVendedor, false);
    else if (tipo == "8" && !ler(sqlCliente, true))
        ler(sqlVendedor, false);
    return c;
}

// Average days late of the customer's kind 4 entries paid in the last 180 days, counting only
// payments more than 5 days after the due date. Payments 3, 10 and 20 days late give (10 + 20) / 2
// = 15: the first is left out of both the sum and the count.
double MediaAtraso(Connection& rede, const QString& cliente, const QDate& hoje)
{
    const ResultSet r = rede.query(
        "select sum(datediff(datapagamento,datavencimento)) as media,count(recno) as qtde from recpag where "
        "datapagamento is not null and datapagamento>" +
        ColocarAspas(hoje.addDays(-180).toString("yyyy-MM-dd")) + " and cliente=" + ColocarAspas(cliente) +
        " and datapagamento>date_add(datavencimento,interval 5 day) and datavencimento is not null and "
        "tipo='4' "
        "group by cliente");
    // Because of the group by, a customer with no such payment gives no row at all, and the
    // average is then 0.
    if (r.rows.empty())
        return 0;
    const double qtde = r.rows[0][1].value_or("0").toDouble();
    return qtde == 0 ? 0 : std::abs(r.rows[0][0].value_or("0").toDouble() / qtde);
}

// Refills an existing work table from the list and returns how many rows it wrote. `andamento`
// gets the position in the list, skipped rows included: with 10 rows and 3 marked it still runs
// from 1 to 10, while the result is 3.
int PreencherTrabalhoListagem(Connection& rede, Connection& trabalho, const QString& tabela, Dataset& lista,
                              const QString& tipo, const QStringList& marcados, bool apenasMarcados,
                              bool mediaAtraso, const QDate& hoje,
                              const std::function<void(int linha)>& andamento)
{
    using namespace lancamento;
    trabalho.execute("delete from " + tabela);
    // Read once before the walk, so that every row of one listing is corrected at the same rates.
    const double multa = Settings().number("MultaAtraso");
    const double juros = Settings().number("JurosMora");
    int linhas = 0;
    int linha = 0;
    lista.first();
    while (!lista.eof()) {
        ++linha;
        if (apenasMarcados && !marcados.contains(Texto(lista, "recno"))) {
            if (andamento)
                andamento(linha);
            lista.next();
            continue;
        }
        const QString cliente = Texto(lista, "cliente");
        const ContatoParte parte = ContatoDaParte(rede, tipo, cliente);
        // The listings' corrected value: the shop's fine and daily interest once the due date has
        // passed, whatever rates the list itself shows for the party.
        const double previsto = Valor(lista, "valorprevisto");
        const QDate vencimento = Data(lista, "datavencimento");
        // Zero on the due date and negative before it, so the charge starts the day after; an
        // entry without a due date counts as zero days and keeps its planned value.
        const qint64 dias = vencimento.isValid() ? vencimento.daysTo(hoje) : 0;
        const double valorCorrigido = dias > 0 ? ValorComMultaEJuros(previsto, multa, juros, dias) : previsto;
        // The values must follow the column order of the insert. Phone and address are cut to 40
        // and 250 characters, and absent dates go as null. The last column, ate7, takes the
        // party's average delay; that costs one more query per row, so it is made only when
        // mediaAtraso asks for it and is 0 otherwise.
        trabalho.execute(
            "insert into " + tabela +
            " (recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,datapagamento,"
            "valorreal,"
            "conciliado,telefone,numerodocumento,formapagamento,nf,endereco,historico,custoprincipal,"
            "custosecundario,tipolancamento,clienteconta,tipo,corrigido,ate7) values (" +
            ListaAspas({Texto(lista, "recno"), Texto(lista, "empresa"), cliente, Texto(lista, "documento")}) +
            "," + DataOuNula(Data(lista, "datadocumento")) + "," + DataOuNula(Data(lista, "datavencimento")) +
            "," + ColocarAspas(QString::number(previsto, 'f', 4)) + "," +
            DataOuNula(Data(lista, "datapagamento")) + "," +
            ColocarAspas(QString::number(Valor(lista, "valorreal"), 'f', 4)) + "," +
            ListaAspas({Texto(lista, "conciliado"), parte.telefone.left(40), Texto(lista, "numerodocumento"),
                        Texto(lista, "formapagamento"), Texto(lista, "nf"), parte.endereco.left(250),
                        Historico(lista), Texto(lista, "custoprincipal"), Texto(lista, "custosecundario"),
                        Texto(lista, "tipolancamento"), Texto(lista, "clienteconta"), Texto(lista, "tipo")}) +
            "," + ColocarAspas(QString::number(valorCorrigido, 'f', 4)) + "," +
            ColocarAspas(QString::number(mediaAtraso ? MediaAtraso(rede, cliente, hoje) : 0, 'f', 4)) + ")");
        ++linhas;
        if (andamento)
            andamento(linha);
        lista.next();
    }
    lista.first();
    return linhas;
}

// Cuts out the text between "where" and the next "order", both sought in lower case: "select *
// from recpag where tipo='1' order by recno" gives " tipo='1' ". Without "order" it runs to the
// end, and without "where" it is empty.
QString CondicaoDaLista(const QString& sql)
{
    const int onde = sql.indexOf("where");
    if (onde < 0)
        return {};
    const int ordem = sql.indexOf("order", onde);
    return sql.mid(onde + 5, ordem < 0 ? -1 : ordem - onde - 5);
}

// Builds a grid with one line per due month and one column per party. `condicao` goes right after
// "where" in each query, so it must not be empty.
TotaisPorParte TotalizarPorParte(Connection& rede, const QString& condicao)
{
    TotaisPorParte t;
    const QString c = " where " + condicao;
    const ResultSet partes = rede.query("select empresa,cliente,tipo from recpag" + c + " group by cliente");
    // Thirteen is the number of party columns GravarTotaisPorParte creates. Beyond it only
    // `excede` is set and the grid stays empty.
    if (partes.rows.size() > 13) {
        t.excede = true;
        return t;
    }
    if (partes.rows.empty())
        return t;
    t.empresa = partes.rows[0][0].value_or(QString());
    const QString tipo = partes.rows[0][2].value_or(QString()).trimmed();
    // The first row's kind decides for the whole grid: 1, 2, 5 and 7 add up planned values, the
    // others paid values. An empty text counts as contained in any text, hence the separate test.
    const QString coluna =
        !tipo.isEmpty() && QString("1,2,5,7").contains(tipo) ? "ValorPrevisto" : "ValorReal";
    for (const auto& l : partes.rows)
        t.partes << l[1].value_or(QString());
    std::map<QString, size_t> porMes; // "yyyy-MM"
    for (const auto& l : rede.query("select min(datavencimento) from recpag" + c +
                                    " group by year(datavencimento),month(datavencimento) order by 1")
                             .rows) {
        const QDate d = QDate::fromString(l[0].value_or(QString()).left(10), Qt::ISODate);
        // Taken before the push, the size is the index the new month is about to have: the third
        // month is stored under 2. Entries without a due date form a group of their own under an
        // empty key, which the lookup below builds in the same way.
        porMes[d.toString("yyyy-MM")] = t.meses.size();
        // Each party starts with no value, so a month without entries stays distinct from one that
        // adds up to zero.
        t.meses.push_back({d, std::vector<std::optional<double>>(t.partes.size())});
    }
    // One query per party, whose position k is also its column in every month. Entries of 100 and
    // 50 due in the same month put 150 in that month's valores[k].
    for (int k = 0; k < t.partes.size(); ++k)
        for (const auto& l : rede.query("select min(datavencimento),sum(" + coluna + ") from recpag" + c +
                                        " and cliente=" + ColocarAspas(t.partes[k]) +
                                        " group by year(datavencimento),month(datavencimento)")
                                 .rows) {
            const QString mes = l[0].value_or(QString()).left(7);
            // A month that appeared in the table after the months were read has no line here and
            // is skipped.
            if (const auto i = porMes.find(mes); i != porMes.end())
                t.meses[i->second].valores[k] = l[1].value_or("0").toDouble();
        }
    return t;
}

// Both tables are made anew with 13 party columns, however many parties there are, so their layout
// does not vary; the unused columns stay null. Party k has its name in one table and its amounts
// in the other under the same column number.
void GravarTotaisPorParte(Connection& trabalho, const TotaisPorParte& t, const QString& tabelaNomes,
                          const QString& tabelaMeses)
{
    QString nomes, valores;
    for (int k = 1; k <= 13; ++k) {
        nomes += ",cliente" + QString::number(k) + " varchar(60)";
        valores += ",cliente" + QString::number(k) + " double(16,4)";
    }
    trabalho.execute("drop table if exists " + tabelaNomes);
    trabalho.execute("create table " + tabelaNomes +
                     " (recno int(11) not null auto_increment primary key,empresa varchar(60)" + nomes + ")");
    trabalho.execute("drop table if exists " + tabelaMeses);
    trabalho.execute("create table " + tabelaMeses +
                     " (recno int(11) not null auto_increment primary key,datavencimento date" + valores +
                     ")");
    // Covers an empty result and one over the limit alike: both tables then exist without rows.
    if (t.partes.isEmpty())
        return;
    QString colunas = "empresa", dados = ColocarAspas(t.empresa);
    for (int k = 0; k < t.partes.size(); ++k) {
        colunas += ",cliente" + QString::number(k + 1);
        dados += "," + ColocarAspas(t.partes[k]);
    }
    trabalho.execute("insert into " + tabelaNomes + " (" + colunas + ") values (" + dados + ")");
    for (const TotaisPorParte::Mes& m : t.meses) {
        QString cs = "datavencimento", vs = DataOuNula(m.vencimento);
        for (size_t k = 0; k < m.valores.size(); ++k) {
            // Positions count from 0 and columns from 1, so valores[0] goes to cliente1.
            cs += ",cliente" + QString::number(k + 1);
            vs += "," + (m.valores[k] ? QString::number(*m.valores[k], 'f', 4) : QStringLiteral("null"));
        }
        trabalho.execute("insert into " + tabelaMeses + " (" + cs + ") values (" + vs + ")");
    }
}

// An invoice is for one customer. A filled `recusa` means refusal, and it has to be tested first,
// because `recnos` may by then hold the entries accepted before the odd one.
FaturaCompleta VerificarFatura(Connection& rede, const QStringList& marcados)
{
    FaturaCompleta f;
    if (marcados.isEmpty()) {
        f.recusa = ", selecione primeiro os lançamentos a serem impressos !!!";
        return f;
    }
    for (const QString& m : marcados) {
        // Compared in capitals, so the same name typed in another case is not taken for a second
        // customer.
        const QString cliente =
            MaiusculasSql(Um(rede, "select cliente from recpag where recno=" + ColocarAspas(m)));
        if (f.recnos.isEmpty())
            f.cliente = cliente;
        else if (cliente != f.cliente) {
            f.recusa = ", foram selecionados clientes diferentes para emissão da fatura, resolva isso !!!";
            return f;
        }
        f.recnos << m;
    }
    return f;
}

// The table is created without dropping an earlier one, so its name must still be free. `recnos`
// must have at least one entry, which VerificarFatura has already required; otherwise the in list
// would have nothing between its brackets.
void GravarFatura(Connection& rede, const QString& tabela, const QStringList& recnos)
{
    rede.execute(
        "create table " + tabela +
        " (empresa varchar(15),nf varchar(10),documento varchar(20),datavencimento date,valorprevisto "
        "double(14,4),valorextenso varchar(200),recno int(11) not null auto_increment primary key,"
        "key NewIndex (empresa))");
    const ResultSet r =
        rede.query("select empresa,nf,valorprevisto,documento,datavencimento from recpag where recno "
                   "in (" +
                   ListaAspas(recnos) + ")");
    for (const auto& l : r.rows) {
        const double valor = l[2].value_or("0").toDouble();
        // The read brings the amount third and the document fourth, so the columns are rearranged
        // here. The words are cut to the 200 characters that valorextenso holds.
        rede.execute(
            "insert into " + tabela +
            " (empresa,nf,documento,datavencimento,valorprevisto,valorextenso) values (" +
            ListaAspas({l[0].value_or(QString()), l[1].value_or(QString()), l[3].value_or(QString())}) + "," +
            DataOuNula(QDate::fromString(l[4].value_or(QString()).left(10), Qt::ISODate)) + "," +
            ColocarAspas(QString::number(valor, 'f', 4)) + "," +
            // The words say the amount the invoice shows: to the cent, halves up.
            ColocarAspas(ValorPorExtenso(valor).left(200)) + ")");
    }
}

// Widens a selection so that the marked entries come too, even if they fail its condition. With
// marks 7 and 9, "select * from recpag where tipo='1' order by recno" becomes "select * from
// recpag where (tipo='1') or recpag.recno in ('7','9') order by recno".
QString SelecaoComMarcas(const QString& sql, const QStringList& marcados)
{
    if (marcados.isEmpty())
        return sql;
    QString marcas;
    for (const QString& m : marcados)
        marcas += (marcas.isEmpty() ? "" : ",") + ColocarAspas(m);
    // The first clause that ends the condition, outside quotes.
    static const QRegularExpression Fim(R"(\s(order\s+by|group\s+by|limit|having)\s)",
                                        QRegularExpression::CaseInsensitiveOption);
    int corte = int(sql.size());
    bool aspas = false;
    for (int i = 0; i < sql.size(); ++i) {
        // A doubled quote inside a text flips the flag twice and leaves it as it was.
        if (sql[i] == '\'')
            aspas = !aspas;
        if (!aspas && sql[i].isSpace()) {
            // The anchor accepts a clause only at this very position; a free search could run
            // ahead and stop at an "order by" inside a quoted text. The space added at the end
            // lets the pattern's last blank match when the clause word closes the statement.
            const auto m = Fim.match(sql + " ", i, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                corte = i;
                break;
            }
        }
    }
    QString antes = sql.left(corte);
    const QString depois = sql.mid(corte);
    static const QRegularExpression Onde(R"(\swhere\s)", QRegularExpression::CaseInsensitiveOption);
    const auto onde = Onde.match(antes);
    // The old condition is bracketed as a whole and becomes one side of the or. The recno carries
    // its table's name so that a joined table with a recno of its own does not make it ambiguous.
    if (onde.hasMatch())
        antes = antes.left(onde.capturedEnd()) + "(" + antes.mid(onde.capturedEnd()) +
                ") or recpag.recno in (" + marcas + ")";
    else
        antes += " where recpag.recno in (" + marcas + ")";
    return antes + depois;
}

// Fine and interest apply only to an unpaid entry past its due date. A paid one, one without a due
// date and one due today or later keep the planned value; one due 3 days ago is charged for 3
// days.
double ValorCompromisso(double previsto, const QDate& vencimento, const QDate& pagamento, const QDate& hoje,
                        double multa, double jurosDia)
{
    if (pagamento.isValid() || !vencimento.isValid())
        return previsto;
    const qint64 dias = vencimento.daysTo(hoje);
    if (dias <= 0)
        return previsto;
    return ValorComMultaEJuros(previsto, multa, jurosDia, dias);
}

// Writes the entries of `selecao` with their corrected amounts, then completes them with company
// and customer details. Returns the number of entries written.
int GravarCompromisso(Connection& rede, Connection& trabalho, const QString& tabela, const QString& selecao,
                      const QDate& hoje, double multa, double jurosDia)
{
    // Made before the unit opens, since creating or dropping a table would end a unit already
    // under way.
    trabalho.execute("drop table if exists " + tabela);
    trabalho.execute(
        "create table " + tabela +
        " (empresa varchar(15),empresarazaosocial varchar(60),empresacnpj varchar(30),cliente "
        "varchar(60),clifantasia varchar(60),clicgc varchar(20),clicpf varchar(20),Documento "
        "varchar(20),DataVencimento date,ValorPrevisto double(16,4),key NewIndex (cliente,empresa))");
    // The progress closes however the letter's data ends.
    struct ProgressoAberto
    {
        // A destructor also runs when a query below throws, so the progress window is not left
        // open by an error.
        ~ProgressoAberto() { MostrarProgresso("fechar", "fechar", 0, 0, 0); }
    } progresso;
    // Three steps: the amounts, the companies, the customers.
    MostrarProgresso("Gerando Compromisso de depósito", "Lançando valores", 0, 3, 0);
    const ResultSet r = rede.query(selecao);
    // Columns are found by name, ignoring case, so the selection may bring them in any order. A
    // missing one gives -1, which `v` turns into empty text: an absent due date, for instance,
    // then leaves the value uncorrected.
    const auto coluna = [&r](const char* nome) {
        for (size_t i = 0; i < r.columns.size(); ++i)
            if (r.columns[i].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    const int cEmpresa = coluna("empresa"), cCliente = coluna("cliente"), cDocumento = coluna("documento"),
              cVencimento = coluna("datavencimento"), cPagamento = coluna("datapagamento"),
              cPrevisto = coluna("valorprevisto");
    const auto v = [](const std::vector<std::optional<QString>>& l, int i) {
        return i < 0 ? QString() : l[i].value_or(QString());
    };
    // Used as sets of names: 50 entries of one customer cost a single lookup and a single update
    // later on.
    std::map<QString, bool> empresas, clientes;
    // The inserts and both rounds of updates share one unit on the work connection, so a failure
    // halfway does not leave entries without their details.
    return RunInTransaction(trabalho, [&] {
        int linhas = 0;
        for (const auto& l : r.rows) {
            const QDate vencimento = QDate::fromString(v(l, cVencimento).left(10), Qt::ISODate);
            const QDate pagamento = QDate::fromString(v(l, cPagamento).left(10), Qt::ISODate);
            const double valor =
                ValorCompromisso(v(l, cPrevisto).toDouble(), vencimento, pagamento, hoje, multa, jurosDia);
            trabalho.execute("insert into " + tabela +
                             " (empresa,cliente,Documento,DataVencimento,ValorPrevisto) values (" +
                             ListaAspas({v(l, cEmpresa), v(l, cCliente), v(l, cDocumento)}) + "," +
                             DataOuNula(vencimento) + "," + ColocarAspas(QString::number(valor, 'f', 4)) +
                             ")");
            empresas[v(l, cEmpresa)] = true;
            clientes[v(l, cCliente)] = true;
            ++linhas;
        }
        MostrarProgresso("Gerando Compromisso de depósito", "Atualizando empresa", 0, 3, 0);
        for (const auto& [empresa, _] : empresas) {
            const ResultSet e =
                rede.query("select razaosocial,cnpj from empresa where descricao=" + ColocarAspas(empresa));
            // A company that is not registered leaves its two columns null and its entries stay in
            // the letter. The customers below are treated likewise.
            if (!e.rows.empty())
                trabalho.execute("update " + tabela +
                                 " set empresarazaosocial=" + ColocarAspas(e.rows[0][0].value_or(QString())) +
                                 ",empresacnpj=" + ColocarAspas(e.rows[0][1].value_or(QString())) +
                                 " where empresa=" + ColocarAspas(empresa));
        }
        MostrarProgresso("Gerando Compromisso de depósito", "Atualizando cliente", 0, 3, 0);
        for (const auto& [cliente, _] : clientes) {
            const ResultSet c =
                rede.query("select fantasia,cgc,cpf from cliente where fantasia=" + ColocarAspas(cliente));
            if (!c.rows.empty())
                trabalho.execute("update " + tabela +
                                 " set clifantasia=" + ColocarAspas(c.rows[0][0].value_or("")) +
                                 ",clicgc=" + ColocarAspas(c.rows[0][1].value_or("")) +
                                 ",clicpf=" + ColocarAspas(c.rows[0][2].value_or("")) +
                                 " where cliente=" + ColocarAspas(cliente));
        }
        return linhas;
    });
}
