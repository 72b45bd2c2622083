/*
 * Rules for rows of `clipot` and the SQL that applies them, each function working on the
 * connection it is given. Saving takes two calls: ValidarProspecto tests the typed record and
 * writes nothing, then GravarProspecto normalises and stores it without repeating those tests. A
 * stored row can later leave through ColocarEmStandBy or ConverterEmCliente, which lock it, look
 * for a refusal and only then copy and delete it in one transaction. Refusals travel back as
 * return values, an empty one meaning success. MontarFiltroProspecto produces the where clause
 * that ConteudoListaEmail accepts, and new numbers come from the shared counter through
 * NovoIdProspecto.
 */
#include "organizer/cliente_potencial_regras.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "core/text/validar_email.h"
#include "organizer/sql_organizador.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <tuple>

namespace {

// Gives the counter its starting floor. A result that is no number, such as the empty text, turns
// into 0 through toLongLong.
qint64 MaiorId(Connection& conexao, const QString& tabela)
{
    return PrimeiroValorOrganizador(conexao, "select max(id_cliente) from " + tabela).toLongLong();
}

// Whether the company is one of the user's: this workstation's scratch list that the login fills,
// or the login's own list while that table is missing.
bool EmpresaDoUsuarioProspecto(const QString& empresa)
{
    // The scratch table lives on the separate Tmp connection, with the machine code in its name,
    // so two workstations do not read each other's list.
    Connection* tmp = &QvDbGlobal().Tmp;
    const QString tabela = "tempempresav" + CodigoMaquina;
    // The limit 0 query returns no rows; it only asks whether the table can be read. When it can,
    // its answer is final and the login's own list is not consulted.
    if (ExisteArquivoMySql(tmp, "select descricao from " + tabela + " limit 0"))
        return !PrimeiroValorOrganizador(*tmp, "select descricao from " + tabela +
                                                   " where descricao=" + ColocarAspas(empresa) + " limit 0,1")
                    .isEmpty();
    return EstadoVariaveis().EmpresaVisivel.contains(empresa, Qt::CaseInsensitive);
}

// The limit 0 select brings the column names without reading a row. They are put in lower case
// because callers compare them with lower-case names and with the keys of a RegistroProspecto.
QStringList ColunasDe(Connection& conexao, const QString& tabela)
{
    QStringList nomes;
    for (const auto& c : conexao.query("select * from " + tabela + " limit 0").columns)
        nomes << c.name.toLower();
    return nomes;
}

// What the customer registry asks of a new customer, tested on the prospect before it converts:
// the fields its settings make obligatory, and no customer already of that Nome Fantasia, CPF or
// CNPJ (a repeated CPF or CNPJ only where the settings allow it). The first refusal, or empty.
QString RecusaDaConversao(Connection& conexao, const QString& chave)
{
    // This list is both the select list and the index into the row: v() finds a value by the
    // position of its name here. A column asked for through v() must therefore be listed, or
    // indexOf gives -1 and the subscript leaves the row.
    static const QStringList Colunas{
        "fantasia", "cpf",      "cgc",    "empresa",           "endereco",           "bairro",
        "vendedor", "cidade",   "estado", "inscricaoestadual", "inscricaomunicipal", "indicacao",
        "ciente",   "atividade"};
    const ResultSet r = conexao.query("select " + Colunas.join(',') + " from clipot where recno=" + chave);
    // No row means nothing to refuse here; ConverterEmCliente has already locked the row and
    // turned away a missing one.
    if (r.rows.empty())
        return {};
    // Null and blank are made alike: a null column becomes the empty text and surrounding spaces
    // are dropped, so isEmpty() covers both.
    auto v = [&](const QString& coluna) {
        return r.rows.front()[size_t(Colunas.indexOf(coluna))].value_or(QString()).trimmed();
    };
    auto digitos = [](const QString& t) { return QString(t).remove(QRegularExpression("[^0-9]")); };
    auto obrigatorio = [](const QString& campo) {
        return campo + " não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
                       "Obrigatório !!!";
    };
    // The number counts as present only when its digits form a value above zero. "000.000.000-00"
    // reduces to 00000000000, which is 0, so it is treated as not filled in, and so is a mask
    // holding punctuation alone.
    const bool temCpf = digitos(v("cpf")).toDouble() > 0, temCnpj = digitos(v("cgc")).toDouble() > 0;
    // Either document satisfies both settings: with a CPF present, the CNPJ setting is not even
    // looked at, and the reverse. When both are missing, the CPF is asked for first.
    if (!temCpf && !temCnpj) {
        if (ConfigAtiva("ClienteCpfObriga"))
            return obrigatorio("CPF");
        if (ConfigAtiva("ClienteCnpjObriga"))
            return obrigatorio("CNPJ");
    }
    if (v("empresa").isEmpty())
        return "empresa não pode ficar em branco !!!";
    // The order of the table is the order of the refusals, since the loop returns at the first
    // blank field whose setting is on. soComCnpj marks the registrations demanded only of a
    // prospect whose cgc is not blank.
    static const struct
    {
        const char* coluna;
        const char* config;
        const char* nome;
        bool soComCnpj;
    } Exigidos[] = {
        {"endereco", "ClienteEnderecoObriga", "Endereço", false},
        {"bairro", "ClienteBairroObriga", "Bairro", false},
        {"vendedor", "clientevendedorobriga", "Vendedor", false},
        {"cidade", "clientecidadeobriga", "Cidade", false},
        {"estado", "clienteestadoobriga", "Estado", false},
        {"inscricaoestadual", "clienteinscricaoestadualobriga", "Inscrição Estadual", true},
        {"inscricaomunicipal", "clienteinscricaomunicipalobriga", "Inscrição Municipal", true},
        {"indicacao", "clienteindicacaoobriga", "Indicação", false},
        {"ciente", "clienteorigemindicacaoobriga", "Origem de Indicação", false},
        {"atividade", "clienteatividadeobriga", "Atividade", false},
    };
    // The setting is read last, so a filled field costs no lookup.
    for (const auto& e : Exigidos)
        if (v(e.coluna).isEmpty() && (!e.soComCnpj || !v("cgc").isEmpty()) &&
            ConfigAtiva(QString::fromUtf8(e.config)))
            return obrigatorio(QString::fromUtf8(e.nome));
    // Any one matching row is enough, hence the limit; the value is compared in `cliente` as it is
    // written in the prospect, punctuation included.
    auto existe = [&](const QString& coluna, const QString& valor) {
        return !PrimeiroValorOrganizador(conexao, "select recno from cliente where " + coluna + "=" +
                                                      ColocarAspas(valor) + " limit 0,1")
                    .isEmpty();
    };
    // Each entry holds the column, whether there is a value worth testing, and the setting that
    // permits repeats. The empty setting of fantasia means no permission exists, so its test
    // always runs, while a CPF or CNPJ is skipped when absent or when its flag allows repeats.
    for (const auto& [coluna, tem, permite] : {std::tuple{QString("fantasia"), true, QString()},
                                               {QString("cpf"), temCpf, QString("clientepermitecpfigual")},
                                               {QString("cgc"), temCnpj, QString("clientepermitecnpjigual")}})
        if (tem && (permite.isEmpty() || !Settings().flag(permite)) && existe(coluna, v(coluna)))
            return "[" + v(coluna) + "] já cadastrado em cliente !!!";
    return {};
}

} // namespace

// The highest stored number is passed along with the request so that the counter can start above
// numbers already in the table.
qint64 NovoIdProspecto(Connection& conexao)
{
    return SortearCodigoLivre(conexao, "clipot", {}, MaiorId(conexao, "clipot"));
}

// A customer of that name takes over the references: documents naming it still have an owner once
// the prospect is gone, so the test ends there. Otherwise `venda` is searched before `os`, and the
// first document number found goes into the message.
QString ProspectoEmUso(Connection& conexao, const QString& fantasia)
{
    if (!PrimeiroValorOrganizador(
             conexao, "select recno from cliente where fantasia=" + ColocarAspas(fantasia) + " limit 0,1")
             .isEmpty())
        return {};
    for (const char* tabela : {"venda", "os"}) {
        const QString numero =
            PrimeiroValorOrganizador(conexao, QString("select numero from ") + tabela +
                                                  " where cliente=" + ColocarAspas(fantasia) + " limit 0,1");
        if (!numero.isEmpty())
            return "Impossível Excluir. Registro Usado em Movimentação de Estoque [" + numero + " !!!";
    }
    return {};
}

QString ColocarEmStandBy(Connection& conexao, qint64 recno, const QDateTime& agora)
{
    const QString chave = ColocarAspas(QString::number(recno));
    // The refusals inside the unit come before its first write, so returning one leaves both
    // tables as they were.
    return RunInTransaction(conexao, [&]() -> QString {
        // The "for update" holds the row until the transaction ends, so another workstation cannot
        // change or remove it between this read and the deletion.
        const QString fantasia = PrimeiroValorOrganizador(
            conexao, "select fantasia from clipot where recno=" + chave + " for update");
        // An empty name can mean a missing row or a row whose name is blank. The second query, on
        // the key, tells them apart, and only the missing row is refused.
        if (fantasia.isEmpty() &&
            PrimeiroValorOrganizador(conexao, "select recno from clipot where recno=" + chave).isEmpty())
            return "não existem dados para serem convertidos !!!";
        // The copy and the deletion go together: a prospect still named by a document stays where
        // it is, without a second copy on stand-by.
        if (const QString uso = ProspectoEmUso(conexao, fantasia); !uso.isEmpty())
            return uso;
        // The target column list and the select list match by position, so a column added to one
        // needs its partner at the same place in the other. The two phones share one column:
        // "3333-1111" and "99999-2222" become "3333-1111/99999-2222", cut at 30 characters. The
        // coalesce is needed because concat gives null as soon as one part is null, which would
        // lose the other phone.
        conexao.execute(
            "insert into clistdby (Inclusao,Fantasia,Nome,Empresa,Apelido,TipoCli,Identidade,CPF,Nascimento,"
            "Aniversario,CGC,InscricaoEstadual,Endereco,Bairro,Cidade,UF,Estado,Cep,FoneResidencial,Fax,"
            "Email,"
            "Vendedor,InscricaoMunicipal,FoneComercial) select " +
            DataHoraSqlOrganizador(agora) +
            ",Fantasia,Nome,Empresa,Apelido,TipoCli,Identidade,CPF,Nascimento,Aniversario,CGC,"
            "InscricaoEstadual,Endereco,Bairro,Cidade,UF,Estado,Cep,FoneResidencial,Fax,Email,Vendedor,"
            "InscricaoMunicipal,left(concat(coalesce(FoneComercial,''),'/',coalesce(Celular,'')),30) "
            "from clipot where recno=" +
            chave);
        // The deletion follows the insert because the insert reads the row it removes.
        conexao.execute("delete from clipot where recno=" + chave);
        return {};
    });
}

QString ConverterEmCliente(Connection& conexao, qint64 recno, const QDateTime& agora)
{
    const QString chave = ColocarAspas(QString::number(recno));
    // The customer takes every column the two registries share, but its own key and number.
    const QStringList cliente = ColunasDe(conexao, "cliente");
    // The shared columns are worked out from the live tables, so a column added to both registries
    // is carried over without a change here. The four names left out either belong to the row
    // itself or receive their own value in the insert.
    QStringList comuns;
    for (const QString& c : ColunasDe(conexao, "clipot"))
        if (cliente.contains(c) && c != "recno" && c != "id_cliente" && c != "ativo" && c != "clientedesde")
            comuns << c;
    // The customer number is drawn before the unit: a conversion refused or undone leaves it
    // unused, as the counter allows.
    const qint64 id = SortearCodigoLivre(conexao, "cliente", {}, MaiorId(conexao, "cliente"));
    // From here on the row is read, tested, copied and deleted as one unit; a refusal returns
    // before anything is written.
    return RunInTransaction(conexao, [&]() -> QString {
        const QString fantasia = PrimeiroValorOrganizador(
            conexao, "select fantasia from clipot where recno=" + chave + " for update");
        // Unlike stand-by, a blank name is refused just as a missing row is, because the customer
        // would have no name to be known by.
        if (fantasia.isEmpty())
            return "não existem dados para serem convertidos !!!";
        if (const QString recusa = RecusaDaConversao(conexao, chave); !recusa.isEmpty())
            return recusa;
        // The same joined list serves as target and as source, which keeps the columns aligned;
        // the three fixed values follow in the order id_cliente, ativo, clientedesde.
        conexao.execute("insert into cliente (" + comuns.join(',') +
                        ",id_cliente,ativo,clientedesde) select " + comuns.join(',') + "," +
                        QString::number(id) + ",'S'," + DataHoraSqlOrganizador(agora) +
                        " from clipot where recno=" + chave);
        conexao.execute("delete from clipot where recno=" + chave);
        return {};
    });
}

// The size is fixed at 21 here and in the header's declaration, so both change together when a
// field is added. tipoPessoa has no entry, as it is a choice between fixed values and not a typed
// text.
const CampoFiltroProspecto CamposFiltroProspecto[21] = {
    {&FiltroProspecto::fantasia, "EdNomeCliente", "Nome Fantasia"},
    {&FiltroProspecto::tipoCliente, "EdTipoCliente", "Tipo do Cliente"},
    {&FiltroProspecto::razaoSocial, "EdRazaoSocial", "Razão Social"},
    {&FiltroProspecto::midia, "EdMidia", "Mídia indicação"},
    {&FiltroProspecto::contato, "EdContato", "Contato"},
    {&FiltroProspecto::indicador, "EdIndicador", "Indicador"},
    {&FiltroProspecto::observacao, "FtObservacao", "Observação"},
    {&FiltroProspecto::cpf, "EdCPF", "CPF"},
    {&FiltroProspecto::empresa, "EdEmpresa", "Empresa"},
    {&FiltroProspecto::planoSaude, "FtPlanoSaude", "Plano de Saúde"},
    {&FiltroProspecto::email, "EdEmail", "Email"},
    {&FiltroProspecto::cgc, "EdCGC", "C.N.P.J."},
    {&FiltroProspecto::bairro, "FiltroBairro", "Bairro"},
    {&FiltroProspecto::vendedor, "EdVendedor", "Vendedor"},
    {&FiltroProspecto::atividade, "EdAtividade", "Atividade"},
    {&FiltroProspecto::cidade, "EdCidade", "Cidade"},
    {&FiltroProspecto::inicioInclusao, "InicioInclusao", "Início inclusão"},
    {&FiltroProspecto::fimInclusao, "FimInclusao", "Fim inclusão"},
    {&FiltroProspecto::uf, "EdUF", "Sigla  do Estado "},
    {&FiltroProspecto::inicioAniversario, "InicioFiltro", "dia/mês início Aniv"},
    {&FiltroProspecto::fimAniversario, "FimFiltro", "dia/mês fim Aniv"},
};

// Conditions and description are gathered side by side and joined at the end. With fantasia "Ana"
// and cidade "Rec", the clause asks for Fantasia like Ana% and Cidade like Rec%, and the
// description reads "(Nome=Ana)(Cidade=Rec)".
CondicaoProspecto MontarFiltroProspecto(const FiltroProspecto& f)
{
    // Pairs a filter member with its column in `clipot` and the short label for the description.
    // The pointer to member lets one loop read sixteen different fields.
    struct Campo
    {
        const QString FiltroProspecto::*valor;
        const char* coluna;
        const char* rotulo;
    };
    // Several members are searched in a column of another name: razaoSocial in nome, midia in
    // ciente, observacao in historico. The column names go into the SQL unquoted, so they must
    // stay constants of the code.
    static const Campo Prefixos[] = {
        {&FiltroProspecto::fantasia, "Fantasia", "Nome"},
        {&FiltroProspecto::tipoCliente, "TipoCli", "Tipo Cliente"},
        {&FiltroProspecto::razaoSocial, "nome", "Raz Soc"},
        {&FiltroProspecto::midia, "ciente", "Mídia"},
        {&FiltroProspecto::contato, "contato", "Contato"},
        {&FiltroProspecto::indicador, "Indicacao", "Tipo Indicação"},
        {&FiltroProspecto::observacao, "historico", "Obs"},
        {&FiltroProspecto::cpf, "Cpf", "CPF"},
        {&FiltroProspecto::empresa, "Empresa", "Empresa"},
        {&FiltroProspecto::planoSaude, "PlanoSaude", "Convênio"},
        {&FiltroProspecto::email, "Email", "Email"},
        {&FiltroProspecto::cgc, "CGC", "CGC"},
        {&FiltroProspecto::bairro, "Bairro", "Bairro"},
        {&FiltroProspecto::vendedor, "Vendedor", "Vendedor"},
        {&FiltroProspecto::atividade, "Atividade", "Atividade"},
        {&FiltroProspecto::cidade, "Cidade", "Cidade"},
    };
    QStringList condicoes;
    QString descricao;
    for (const Campo& c : Prefixos) {
        const QString& texto = f.*c.valor;
        // The text is not trimmed, so a field holding only spaces still adds a condition.
        if (texto.isEmpty())
            continue;
        // The observation matches anywhere in the text, every other field by its beginning.
        const bool qualquerParte = c.valor == &FiltroProspecto::observacao;
        condicoes << QString::fromUtf8(c.coluna) + " like " +
                         ColocarAspas((qualquerParte ? "%" : "") + texto + "%");
        descricao += "(" + QString::fromUtf8(c.rotulo) + "=" + texto + ")";
    }
    // An inclusion bound typed as a date alone takes the whole day: from midnight at the start,
    // to the last second at the end.
    auto dataHora = [](const QString& texto, bool fimDoDia) {
        // The first ten characters must be a valid dd/MM/yyyy date; otherwise the result is an
        // invalid QDateTime and the caller adds no condition for that bound.
        const QString t = texto.trimmed();
        const QDate dia = QDate::fromString(t.left(10), "dd/MM/yyyy");
        if (!dia.isValid())
            return QDateTime();
        // Removing the colon lets an unfilled time mask count as no time. "05/03/2024   :  " as
        // the end bound gives 05/03/2024 23:59:59, while "05/03/2024 14:30" gives 14:30:00.
        if (QString(t.mid(10)).remove(':').trimmed().isEmpty())
            return QDateTime(dia, fimDoDia ? QTime(23, 59, 59) : QTime(0, 0));
        // The time needs two digits on each side of the colon. One that does not parse, such as
        // "25:00", drops the whole bound and does not fall back to the full day.
        const QTime hora = QTime::fromString(t.mid(10).trimmed(), "hh:mm");
        return hora.isValid() ? QDateTime(dia, hora) : QDateTime();
    };
    if (const QDateTime inicio = dataHora(f.inicioInclusao, false); inicio.isValid()) {
        condicoes << "Inclusao>=" + DataHoraSqlOrganizador(inicio);
        descricao += "(Inclusão>=" + f.inicioInclusao + ")";
    }
    if (const QDateTime fim = dataHora(f.fimInclusao, true); fim.isValid()) {
        condicoes << "Inclusao<=" + DataHoraSqlOrganizador(fim);
        descricao += "(Inclusão<=" + f.fimInclusao + ")";
    }
    if (!f.uf.isEmpty()) {
        condicoes << "UF=" + ColocarAspas(f.uf);
        descricao += "(UF=" + f.uf + ")";
    }
    // The kind of person is judged by the CNPJ column alone. Both the empty text and null stand
    // for an individual, since either may be stored; the comparison with '' in the other branch
    // leaves null out by itself.
    if (f.tipoPessoa == "Física") {
        condicoes << "(CGC='' or cgc is null)";
        descricao += "(Pessoa Física)";
    } else if (f.tipoPessoa == "Juridica") {
        condicoes << "CGC<>''";
        descricao += "(Pessoa Jurídica)";
    }
    // 2000 is a leap year, so "29/02" parses. Both ends are needed: with one blank or invalid, the
    // birthday filter is not applied.
    const QDate inicioAniv = QDate::fromString(f.inicioAniversario + "/2000", "dd/MM/yyyy");
    const QDate fimAniv = QDate::fromString(f.fimAniversario + "/2000", "dd/MM/yyyy");
    if (inicioAniv.isValid() && fimAniv.isValid()) {
        // A range whose end precedes its start runs across the turn of the year.
        QStringList dias;
        // Aniversario is stored as "dd/MM" text, which does not sort in calendar order, so the
        // range is spelled out as one equality per day instead of a comparison of bounds.
        for (int passo = 0; passo < 366; ++passo) {
            const QDate d = inicioAniv.addDays(passo);
            // Days that pass into 2001 are brought back to 2000 before the comparison with the
            // end. From 30/12 to 02/01 the loop adds 30/12, 31/12, 01/01 and 02/01, then stops.
            const QDate dia(2000, d.month(), d.day());
            dias << "Aniversario=" + ColocarAspas(dia.toString("dd/MM"));
            if (dia == fimAniv)
                break;
        }
        // The parentheses keep the alternatives together, because "and" binds tighter than "or" in
        // the joined clause.
        condicoes << "(" + dias.join(" or ") + ")";
    }
    // Without conditions the word "where" must not appear, so both texts go back empty and the
    // query covers the whole table.
    if (condicoes.isEmpty())
        return {};
    return {" where " + condicoes.join(" and "), descricao};
}

LinhaProspecto LerLinhaProspecto(const QString& linha)
{
    // Only the first semicolon separates: "Ana;3333-1111;casa" gives the name "Ana" and the phone
    // "3333-1111;casa". The name is cut at 60 characters and the phone at 40.
    const qsizetype separador = linha.indexOf(';');
    if (separador < 0)
        return {{}, linha.left(40)};
    return {linha.left(separador).left(60), linha.mid(separador + 1).left(40)};
}

// There is no transaction around the loop, which is why the lines before a failure stay imported.
// `erro` is written only on failure and is not cleared at the start, so the caller should pass it
// empty and test it as well as the count.
int ImportarProspectos(Connection& conexao, const QString& arquivo, const QString& atividade,
                       const QString& vendedor, const QDateTime& agora, QString& erro,
                       const std::function<void(int, const QString&)>& progresso)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = "não foi possível ler o arquivo [" + arquivo + "] !!!";
        return 0;
    }
    const QByteArray bytes = f.readAll();
    // Files written on the shop's Windows machines come in Windows-1252; UTF-8 ones read as such.
    const QString texto = TextFromStoredBytes(bytes);
    int feitas = 0;
    for (const QString& linha : LinhasDoTexto(texto)) {
        const LinhaProspecto p = LerLinhaProspecto(linha);
        // Called before the insert, so the count is that of lines already written: the first line
        // reports 0.
        if (progresso)
            progresso(feitas, p.nome);
        // Drawing the number is inside the try as well, so a database error there ends the import
        // in the same way as a refused insert. Exceptions of other types pass through to the
        // caller.
        try {
            conexao.execute(
                "insert into clipot (inclusao,id_cliente,fantasia,nome,fonecomercial,vendedor,atividade) "
                "values (" +
                DataHoraSqlOrganizador(agora) + "," + QString::number(NovoIdProspecto(conexao)) + "," +
                ListaAspas({p.nome, p.nome, p.fone, vendedor, atividade}) + ")");
        } catch (const SqlError& e) {
            erro = e.message();
            return feitas;
        }
        ++feitas;
    }
    return feitas;
}

QString ConteudoListaEmail(Connection& conexao, const QString& condicao, const QString& ordem, int limite)
{
    QString conteudo;
    // `condicao` and `ordem` enter the statement as SQL: the first must be empty or a complete
    // where clause such as MontarFiltroProspecto returns, the second a column or order expression.
    // The cut is made by the database before blank addresses are skipped, so a limit of 100 with
    // 10 blank e-mails lists 90.
    const ResultSet r = conexao.query("select fantasia,email from clipot " + condicao + " order by " + ordem +
                                      (limite > 0 ? " limit 0," + QString::number(limite) : QString()));
    for (const auto& linha : r.rows) {
        const QString email = linha[1].value_or(QString()).trimmed();
        if (!email.isEmpty())
            conteudo += linha[0].value_or(QString()) + "<" + email + ">;";
    }
    return conteudo;
}

QString ArquivoListaEmail(const QString& pastaTxt, const QString& nome)
{
    QString arquivo = nome.trimmed();
    // Separators of both systems and a leading dot are refused, which covers "..", "../x" and
    // hidden names. The check runs on the trimmed name, so leading spaces do not hide a dot.
    if (arquivo.isEmpty() || arquivo.contains('/') || arquivo.contains('\\') || arquivo.startsWith('.'))
        return {};
    if (!arquivo.contains(".txt"))
        arquivo += ".txt";
    // A plain name ends up directly in the folder: "clientes" becomes clientes.txt inside
    // pastaTxt.
    return QDir(pastaTxt).filePath(arquivo);
}

std::optional<RecusaProspecto> ValidarProspecto(Connection& conexao, const RegistroProspecto& p, qint64 recno)
{
    // A column missing from the record reads as the empty text, so leaving a key out is the same
    // as leaving the field blank.
    auto v = [&p](const char* coluna) { return p.value(QString::fromUtf8(coluna)).trimmed(); };
    auto digitos = [](const QString& t) { return t.contains(QRegularExpression("[0-9]")); };
    // One digit is enough to count as a CNPJ, so a mask with only punctuation counts as none. The
    // result decides whether the checks meant for companies apply.
    const bool temCgc = digitos(v("cgc"));
    const QString obrigatorio = "você pode definir na configuração se este campo deve ser obrigatório.";
    using R = RecusaProspecto;
    if (v("planosaude").isEmpty() && ConfigAtiva("clipotconvenioobriga"))
        return R{", o Plano de Saúde deve ser Preenchido. Verifique !!!", "planosaude"};
    if (v("empresa").isEmpty())
        return R{"Empresa não pode ficar em branco !!!", "empresa"};
    // Runs after the blank test, so the lookup in the user's list has a name to search for.
    if (!EmpresaDoUsuarioProspecto(v("empresa")))
        return R{"Nome da empresa não cadastrado na tabela de empresas disponível para este usuário !!!",
                 "empresa"};
    // The name is tested first, and the `||` skips the second call once it fails. The field to
    // refocus is then found by looking for the apostrophe in the name again.
    if (CaracterProibido(v("nome"), "'") || CaracterProibido(v("fantasia"), "'"))
        return R{{}, v("nome").contains('\'') ? "nome" : "fantasia"};
    if (v("nome").isEmpty())
        return R{", Razão Social do Cliente não pode Ficar em Branco. Verifique.", "nome"};
    // Equal names are accepted for a prospect without a CNPJ, where the person's name may serve as
    // both.
    if (temCgc && ConfigAtiva("clipotrazaosocialobriga") && v("fantasia") == v("nome"))
        return R{
            ", nome Fantasia não pode ser igual ao Razão Social, você pode definir na configuração se este "
            "campo deve ser obrigatório !!!",
            "fantasia"};
    if (v("cep").isEmpty() && ConfigAtiva("clipotcepobriga"))
        return R{", CEP não pode ficar em Branco !!!" + obrigatorio, "cep"};
    if (temCgc && v("inscricaoestadual").isEmpty() && ConfigAtiva("clipotinscricaoestadualobriga"))
        return R{", Inscrição Estadual não pode ficar em Branco !!!" + obrigatorio, "inscricaoestadual"};
    if (temCgc && v("inscricaomunicipal").isEmpty() && ConfigAtiva("clienteinscricaomunicipalobriga"))
        return R{", Inscrição Municipal não pode ficar em Branco !!!" + obrigatorio, "inscricaomunicipal"};
    if (temCgc && v("fonecomercial").isEmpty() && ConfigAtiva("clipottelefonecomercialobriga"))
        return R{", Telefone Comercial não pode ficar em Branco.", "fonecomercial"};
    if (!ValidarEmail(v("email"), ConfigAtiva("ClipotemailObriga")))
        return R{{}, "email"};
    if (v("fantasia").isEmpty())
        return R{", Nome Fantasia  do Cliente não pode Ficar em branco. Verifique !!!", "fantasia"};
    // The comparison leaves out the record's own key, so saving an existing prospect without
    // renaming it does not collide with itself.
    if (!PrimeiroValorOrganizador(conexao,
                                  "select recno from clipot where fantasia=" + ColocarAspas(v("fantasia")) +
                                      " and recno<>" + QString::number(recno) + " limit 0,1")
             .isEmpty())
        return R{", Existe cliente com esse nome Fantasia, impossível duplicar !!!", "fantasia"};
    // Plain required fields, checked in this order. The column name is both the key read from the
    // record and the field named in the refusal, so it must be written in lower case like the
    // record's keys.
    static const struct
    {
        const char* coluna;
        const char* config;
        const char* texto;
    } Obrigatorios[] = {
        {"endereco", "clipotoenderecobriga", ", Endereço não pode ficar em Branco, "},
        {"bairro", "clipotbairroobriga", ", Bairro não pode ficar em Branco, "},
        {"pais", "clipotpaisobriga", ", País não pode ficar em Branco, "},
        {"vendedor", "clipotvendedorobriga", ", Vendedor não pode ficar em Branco, "},
        {"cidade", "clipotcidadeobriga", ", Cidade não pode ficar em Branco, "},
        {"estado", "clipotestadoobriga", ", Estado não pode ficar em Branco, "},
        {"codigo", "clipotcodigoobriga", ", Código não pode ficar em Branco, "},
        {"indicacao", "clipotindicacaoobriga", ", Indicação não pode ficar em Branco, "},
        {"atividade", "clipotatividadeobriga", ", Atividade não pode ficar em Branco, "},
    };
    for (const auto& o : Obrigatorios)
        if (v(o.coluna).isEmpty() && ConfigAtiva(QString::fromUtf8(o.config)))
            return R{QString::fromUtf8(o.texto) +
                         "você pode definir na configuração se este campo deve ser Obrigatório !!!",
                     QString::fromUtf8(o.coluna)};
    if (v("ciente").isEmpty() && ConfigAtiva("clipotindicacaoobriga"))
        return R{
            ", Origem de Indicação não pode ficar em Branco, você pode definir na configuração se este campo "
            "deve ser Obrigatório !!!",
            "ciente"};
    // The check digits are tested only when a digit was typed; a blank field or an empty mask
    // passes.
    if (digitos(v("cpf")) && !ValidarCpf(v("cpf")))
        return R{", Dígito Verificador do CPF Incorreto. Verifique !!!", "cpf"};
    if (temCgc && !ValidarCnpj(v("cgc")))
        return R{"Dígito Verificador do CNPJ Incorreto. Verifique !!!", "cgc"};
    return std::nullopt;
}

// The record is taken by value because its fields are rewritten into stored form first. Keys
// absent from it are left alone throughout, so a partial record changes only what it carries.
qint64 GravarProspecto(Connection& conexao, RegistroProspecto p, qint64 recno, const QDateTime& agora)
{
    // A CNPJ typed without a digit is no CNPJ, the letters of an alphanumeric one are stored in
    // upper case; a birth date gives the birthday.
    if (p.contains("cgc") && !p.value("cgc").contains(QRegularExpression("[0-9]")))
        p["cgc"].clear();
    else if (p.contains("cgc"))
        p["cgc"] = p.value("cgc").toUpper();
    // The date must arrive as dd/MM/yyyy: "05/03/1980" is stored as 1980-03-05 with the birthday
    // "05/03", the text form the birthday filter compares with.
    if (const QDate nascimento = QDate::fromString(p.value("nascimento"), "dd/MM/yyyy");
        nascimento.isValid()) {
        p["nascimento"] = nascimento.toString("yyyy-MM-dd");
        p["aniversario"] = nascimento.toString("dd/MM");
    } else if (p.contains("nascimento"))
        p["nascimento"].clear(); // a blank or a text that is no date stores none
    // A typed value uses the decimal comma; an empty date or value is none.
    if (p.contains("concorrentevalor"))
        p["concorrentevalor"] = p.value("concorrentevalor").trimmed().replace(',', '.');
    // The record may carry keys that are not columns of the table; they are filtered against this
    // list so that they do not reach the SQL.
    const QStringList existentes = ColunasDe(conexao, "clipot");
    // For these three columns a blank is written as null; in the others it is kept as a quoted
    // empty text.
    auto valorSql = [](const QString& coluna, const QString& valor) {
        static const QStringList Tipadas{"nascimento", "concorrentevalor", "cgc"};
        return Tipadas.contains(coluna) && valor.trimmed().isEmpty() ? QString("null") : ColocarAspas(valor);
    };
    // An existing prospect keeps its number, so one is drawn only when recno is 0. It is drawn
    // outside the transaction, as in the conversion.
    const qint64 id = recno ? 0 : NovoIdProspecto(conexao);
    return RunInTransaction(conexao, [&]() -> qint64 {
        if (!recno) {
            // Starting the list with these two columns makes the test in the loop skip any value
            // the record brings for them, so the date and the drawn number prevail.
            QStringList colunas{"inclusao", "id_cliente"};
            QStringList valores{DataHoraSqlOrganizador(agora), QString::number(id)};
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                if (existentes.contains(it.key()) && !colunas.contains(it.key()) && it.key() != "recno") {
                    colunas << it.key();
                    valores << valorSql(it.key(), it.value());
                }
            conexao.execute("insert into clipot (" + colunas.join(',') + ") values (" + valores.join(',') +
                            ")");
            // Read inside the same unit, right after the insert, so it is the key generated for
            // this row.
            return qint64(conexao.lastInsertId());
        }
        const QString chave = QString::number(recno);
        // The old name is read and the row locked before the update, since the renaming below
        // still needs it after the new name is written.
        const QString antiga = PrimeiroValorOrganizador(
            conexao, "select fantasia from clipot where recno=" + chave + " for update");
        // Only the columns whose value changed are written, each change logged with its old and
        // new value as the registries log theirs.
        QStringList colunas;
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (existentes.contains(it.key()) && it.key() != "recno" && it.key() != "inclusao")
                colunas << it.key();
        QStringList mudancas, registro;
        if (!colunas.isEmpty()) {
            // The select uses the same list as the loop, so the value at position i belongs to
            // colunas[i]. Null is read as empty, so a null column and a blank field count as
            // equal.
            const ResultSet gravado =
                conexao.query("select " + colunas.join(',') + " from clipot where recno=" + chave);
            for (int i = 0; i < colunas.size(); ++i) {
                const QString& coluna = colunas[i];
                const QString velho =
                    gravado.rows.empty() ? QString() : gravado.rows.front()[size_t(i)].value_or(QString());
                const QString novo = p.value(coluna);
                const bool igual = coluna == "concorrentevalor"
                                       ? velho.trimmed().isEmpty() == novo.trimmed().isEmpty() &&
                                             velho.toDouble() == novo.toDouble()
                                       : velho == novo;
                if (igual)
                    continue;
                mudancas << coluna + "=" + valorSql(coluna, novo);
                registro << "Campo [" + coluna + "] (" + velho + ") ==>  (" + novo + ")";
            }
        }
        // With nothing changed, neither the update nor the log entry is made. The log is written
        // on the same connection inside the unit, next to the change it describes.
        if (!mudancas.isEmpty()) {
            conexao.execute("update clipot set " + mudancas.join(',') + " where recno=" + chave);
            registro << "Alteração Clipot (Registro=" + chave + ")";
            GravarLogNaUnidade(conexao, "Alteração Arquivo", registro.join("\r\n"));
        }
        // A record without the name falls back to the old one, so a partial save renames nothing.
        const QString nova = p.value("fantasia", antiga);
        if (nova != antiga) {
            // Other tables refer to the prospect by name and not by key, so the rename must reach
            // them in the same unit or they would keep naming a prospect that no longer exists
            // under it. Bookings that already have an end date keep the old name.
            conexao.execute("update agenda set Fantasia=" + ColocarAspas(nova) +
                            " where Fantasia=" + ColocarAspas(antiga) + " and datafim is null");
            conexao.execute("update os set Cliente=" + ColocarAspas(nova) +
                            " where Cliente=" + ColocarAspas(antiga) + " and tipo='3'");
        }
        return recno;
    });
}

QString OutroProspectoDoCnpj(Connection& conexao, const QString& cgc, qint64 recno)
{
    // The CNPJ is compared as text, trimmed but with its punctuation, so it must be written the
    // way it is stored. Prospects saved without one hold null and do not match a blank search.
    return PrimeiroValorOrganizador(conexao,
                                    "select fantasia from clipot where cgc=" + ColocarAspas(cgc.trimmed()) +
                                        " and recno<>" + QString::number(recno) + " limit 0,1");
}

QString EstadoOuUf(Connection& conexao, const QString& coluna, const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return {};
    // The column typed into decides the direction: with "estado" the name is searched and the code
    // returned, so "Pernambuco" gives "PE" if the table holds that pair. Any other column name is
    // treated as the code and returns the name.
    const bool porNome = coluna.compare("estado", Qt::CaseInsensitive) == 0;
    return PrimeiroValorOrganizador(conexao, QString("select ") + (porNome ? "Codigo" : "Descricao") +
                                                 " from estado where " + (porNome ? "Descricao" : "Codigo") +
                                                 "=" + ColocarAspas(valor.trimmed()) + " limit 0,1");
}
