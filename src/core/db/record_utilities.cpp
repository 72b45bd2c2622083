#include "core/db/record_utilities.h"

#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringBuilder>
#include <algorithm>

QString& UltimoRecno = SessaoDoPrograma.sessao.UltimoRecno;

namespace {

const QString TextoClone = "CLONE ALTERE AQUI O NOME FANTASIA";

// Membership in a short list the way the system tests it: the name occurs inside the list
// text ("recno,idc_perfil" holds "recno", "idc_perfil" and any piece of them).
bool NaLista(const QString& nome, const QString& lista)
{
    return lista.contains(nome.toLower());
}

// The first field of the first row of a query; empty when it has none or could not open.
QString PrimeiroValor(const QString& sql, Connection* conexao = nullptr)
{
    Dataset ds(&ConexaoOuRede(conexao));
    if (!AbrirSql(ds, &ConexaoOuRede(conexao), sql) || ds.isEmpty() || ds.fieldCount() == 0)
        return {};
    return ds.field(0).asString();
}

// The greatest value of a column of a table on the shared database, 0 when it has no row.
qint64 UltimoNumero(const QString& tabela, const QString& coluna)
{
    return TextoParaInteiro(
        PrimeiroValor("select " + coluna + " from " + tabela + " order by " + coluna + " desc limit 0,1"));
}

void Postar(Dataset& alvo)
{
    alvo.post();
    if (alvo.cachedUpdates)
        alvo.applyUpdates();
}

// Appends the source's current row to the target: every column of the target that the
// source has, except the keys (unless todasColunas), and the two overrides.
void AcrescentarLinha(Dataset& origem, Dataset& alvo, bool todasColunas, const QString& coluna1,
                      const QString& valor1, const QString& coluna2, const QString& valor2)
{
    alvo.append();
    const QString c1 = coluna1.toLower();
    const QString c2 = coluna2.toLower();
    for (int i = 0; i < alvo.fieldCount(); ++i) {
        Field& f = alvo.field(i);
        const QString nome = f.name().toLower();
        if (!todasColunas && NaLista(nome, "recno,idc_perfil"))
            continue;
        try {
            if (!c1.isEmpty() && nome == c1)
                f.setAsString(valor1);
            else if (!c2.isEmpty() && nome == c2)
                f.setAsString(valor2);
            else if (Field* de = origem.findField(nome))
                f.setValue(de->value());
        } catch (...) {
            // A value the target's column cannot take is left out; the row goes on.
        }
    }
    Postar(alvo);
}

// A registry record cloned by statements: a new row, then one update per filled column.
void ClonarPorComandos(Dataset& origem, Dataset& alvo, Connection* conexao, const QString& tabela,
                       const QString& valor1)
{
    const bool cliente = tabela.toLower() == "cliente";
    alvo.append();
    if (cliente)
        if (Field* f = alvo.findField("fantasia"))
            f->setAsString(valor1);
    Postar(alvo);
    UltimoRecno = UltimoRecnoMySql(conexao);
    // The row this connection has just inserted: the table's last recno may already be
    // another workstation's row.
    QString recno = UltimoRecno;
    if (TextoParaInteiro(recno) <= 0)
        recno = QString::number(UltimoNumero(tabela, "recno"));

    // One new id for the clone, the same for every statement that sets it.
    const qint64 novoId = cliente ? UltimoNumero("cliente", "id_cliente") + 1 : 0;
    for (int i = 0; i < alvo.fieldCount(); ++i) {
        const QString nome = alvo.field(i).name().toLower();
        if (cliente && NaLista(nome, "id_cliente,clientedesde")) {
            ExecutaSql("update " + tabela + " set id_cliente=" + QString::number(novoId) +
                           ",fantasia=" + ColocarAspas(TextoClone) +
                           ",clientedesde=" + ColocarAspas(DataHoje().toString("yyyy-MM-dd")) +
                           " where recno=" + ColocarAspas(recno),
                       conexao, false);
            continue;
        }
        // The clone keeps its own trade name and id.
        if (nome == "recno" || nome == "logomarca" ||
            (cliente && (nome == "fantasia" || nome == "id_cliente")))
            continue;
        Field* de = origem.findField(nome);
        if (!de || de->asString().isEmpty())
            continue;
        QString valor;
        switch (de->type()) {
        case FieldType::Float:
            valor = ValorSql(de->asFloat());
            break;
        case FieldType::Date:
            valor = ColocarAspas(de->asDate().toString("yyyy-MM-dd"));
            break;
        // In the server's own form: the screen form of a date-time would not be taken.
        case FieldType::DateTime:
            valor = ColocarAspas(de->asDateTime().toString("yyyy-MM-dd hh:mm:ss"));
            break;
        default:
            valor = ColocarAspas(de->raw().value_or(QString()));
            break;
        }
        ExecutaSql("update " + tabela + " set " + nome + "=" + valor + " where recno=" + recno, conexao,
                   true);
    }
}

Connection* ConexaoPorPalavra(const QString& palavra)
{
    TQvDb& q = QvDbGlobal();
    const QString p = palavra.toLower();
    if (p == "tmp")
        return &ConexaoLocalOuRede(q.Tmp, q.Rede);
    if (p == "local")
        return &q.Local;
    if (p == "captura")
        return &q.ArqCaptura;
    return &q.Rede;
}

QStringList ColunasDaTabela(const QString& tabela, Connection* conexao)
{
    Dataset ds(conexao);
    QStringList nomes;
    if (AbrirSql(ds, conexao, "select * from " + tabela + " limit 0"))
        for (const QString& n : ds.fieldNames())
            nomes << n.toLower();
    LiberarDatasets(ds);
    return nomes;
}

// One condition of a dataset filter: "campo op valor", the value quoted or a number.
struct Condicao
{
    QString campo;
    QString operador;
    QString valor;
    bool texto = false;
};

std::vector<Condicao> LerFiltro(const QString& filtro)
{
    std::vector<Condicao> condicoes;
    static const QRegularExpression e(R"(^\s*(\w+)\s*(<>|>=|<=|=|>|<)\s*(?:'([^']*)'|(\S+))\s*$)");
    static const QRegularExpression e2(R"(\s+and\s+)", QRegularExpression::CaseInsensitiveOption);
    for (const QString& parte : filtro.split(e2)) {
        const auto m = e.match(parte);
        if (!m.hasMatch())
            continue;
        Condicao c{m.captured(1), m.captured(2), m.captured(3), m.capturedStart(3) >= 0};
        if (!c.texto)
            c.valor = m.captured(4);
        condicoes.push_back(c);
    }
    return condicoes;
}

bool Atende(Dataset& ds, const std::vector<Condicao>& condicoes)
{
    for (const auto& c : condicoes) {
        Field* f = ds.findField(c.campo);
        if (!f)
            return false;
        int cmp = 0;
        if (!c.texto && f->isNumeric()) {
            const double a = f->asFloat();
            const double b = c.valor.toDouble();
            cmp = a < b ? -1 : a > b ? 1 : 0;
        } else {
            cmp = QString::compare(f->asString(), c.valor);
        }
        const QString& op = c.operador;
        const bool ok = op == "="    ? cmp == 0
                        : op == "<>" ? cmp != 0
                        : op == ">"  ? cmp > 0
                        : op == "<"  ? cmp < 0
                        : op == ">=" ? cmp >= 0
                                     : cmp <= 0;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void record_utilities_detail::Fechar(Dataset* dataset) noexcept
{
    if (!dataset)
        return;
    try {
        if (dataset->state() == Dataset::State::Edit || dataset->state() == Dataset::State::Insert)
            dataset->cancel();
        dataset->close();
    } catch (...) {
    }
}

bool ClonarRegistro(Dataset& origem, Connection* conexao, const QString& tabela, const QString& coluna1,
                    const QString& valor1, const QString& coluna2, const QString& valor2, const QString& modo,
                    const QString& tipo)
{
    Connection* c = &ConexaoOuRede(conexao);
    Dataset alvo(c);
    if (!AbrirSql(alvo, c, "select * from " + tabela + " limit 0,1"))
        return true;
    try {
        if (modo != "1") {
            origem.first();
            while (!origem.eof()) {
                AcrescentarLinha(origem, alvo, modo == "0", coluna1, valor1, coluna2, valor2);
                origem.next();
            }
        } else if (tipo.toLower() != "update") {
            AcrescentarLinha(origem, alvo, false, coluna1, valor1, coluna2, valor2);
            UltimoRecno = UltimoRecnoMySql(c);
        } else {
            ClonarPorComandos(origem, alvo, c, tabela, valor1);
        }
    } catch (const SqlError& e) {
        MostrarMensagem("(ClonarRegistro) " + e.message(), "Atenção", "OK",
                        {.cor = Vermelho, .registrar = true});
        LiberarDatasets(alvo);
        return false;
    }
    LiberarDatasets(alvo);
    return true;
}

QString CamposComuns(const QString& destino, const QString& origem, const QString& conexaoDestino,
                     const QString& conexaoOrigem)
{
    const QStringList alvo = ColunasDaTabela(destino, ConexaoPorPalavra(conexaoDestino));
    QStringList comuns;
    for (const QString& nome : ColunasDaTabela(origem, ConexaoPorPalavra(conexaoOrigem)))
        if (nome != "recno" && alvo.contains(nome))
            comuns << " " + nome + " ";
    return comuns.join(",");
}

void CriarTabelaProximoCodigo(Connection& conexao)
{
    conexao.execute("create table if not exists proximocodigo (registro varchar(40) not null, "
                    "empresa varchar(15) not null default '', valor bigint not null, "
                    "primary key (registro, empresa)) engine=InnoDB");
}

qint64 SortearCodigoLivre(Connection& conexao, const QString& registro, const QString& empresa,
                          qint64 maiorUsado)
{
    // The codes handed out are kept per register and company in a row of their own: its lock makes
    // two workstations drawing at once take turns, and each draw is above every earlier draw and
    // every stored code, so no code is handed out twice (one drawn and not used is skipped).
    const QString maior = QString::number(std::max<qint64>(maiorUsado, 0));
    // Built in one go: a post draws one.
    const QString sorteio =
        QLatin1StringView("insert into proximocodigo (registro,empresa,valor) values (") %
        ColocarAspas(registro) % u',' % ColocarAspas(empresa) % QLatin1StringView(",last_insert_id(") %
        maior % QLatin1StringView("+1)) on duplicate key update valor=last_insert_id(greatest(valor,") %
        maior % QLatin1StringView(")+1)");
    try {
        // The counters' table is made at the first draw: its absence is no failure of the unit
        // the draw runs in.
        TolerateRefusal semTabela(conexao, {SqlError::Kind::MissingTable});
        conexao.execute(sorteio);
    } catch (const SqlError& e) {
        if (!e.isMissingTable())
            throw;
        if (conexao.inTransaction()) {
            // Made on a connection of its own: a create inside the unit would commit it half done.
            Connection propria("ProximoCodigo");
            propria.hostName = conexao.hostName;
            propria.database = conexao.database;
            propria.user = conexao.user;
            propria.password = conexao.password;
            propria.port = conexao.port;
            CriarTabelaProximoCodigo(propria);
            propria.disconnect();
        } else {
            CriarTabelaProximoCodigo(conexao);
        }
        conexao.execute(sorteio);
    }
    return qint64(conexao.lastInsertId());
}

QString ProximoCodigo(const QString& registro, const QString& empresa, const QString& limite)
{
    const QString r = registro.toLower();
    Connection& rede = QvDbGlobal().Rede;
    if (!VerificarConexaoSql(&rede, "ProximoCodigo").isEmpty())
        return {};
    auto sortear = [&](const QString& chave, const QString& empresaDoCodigo, const QString& sqlMaior) {
        return SortearCodigoLivre(rede, chave, empresaDoCodigo, TextoParaInteiro(PrimeiroValor(sqlMaior)));
    };
    if (r == "estoque") {
        QString sql = "select max(CAST(CODIGO AS UNSIGNED)) as codigo from estoque where empresa=" +
                      ColocarAspas(empresa);
        if (limite.trimmed().isEmpty())
            return QString::number(sortear("estoque", empresa, sql)).rightJustified(10, '0');
        const qint64 maximo = TextoParaInteiro(limite);
        const int largura = int(limite.trimmed().length());
        // Codes up to a limit are drawn apart from the unlimited ones, whose greatest code lies beyond it.
        qint64 n = sortear("estoque<=" + QString::number(maximo), empresa,
                           sql + " and codigo<=" + QString::number(maximo));
        if (n > maximo)
            n = 0;
        else if (!PrimeiroValor("select codigo from estoque where empresa=" + ColocarAspas(empresa) +
                                " and codigo=" +
                                ColocarAspas(QString::number(n).rightJustified(largura, '0')) + " limit 0,1")
                      .isEmpty())
            n = 0;
        return QString::number(n).rightJustified(largura, '0');
    }
    if (r == "cliente")
        return QString::number(
                   sortear("cliente", {}, "select max(CAST(CODIGO AS UNSIGNED)) as codigo from cliente"))
            .rightJustified(10, '0');
    if (r == "pet")
        return QString::number(
            sortear("pet", {}, "select max(CAST(CODIGO AS UNSIGNED)) as codigo from petanimal"));
    return {};
}

qint64 ProximoCodigoParticipante(Connection& conexao)
{
    // Above the greatest code customers and suppliers hold, and above every code drawn before:
    // the draw is one step on the server's counter, so two workstations never share a code. A
    // register this installation has not made yet holds no code.
    const auto maiorDe = [&](const QString& tabela) -> qint64 {
        try {
            TolerateRefusal semTabela(conexao, {SqlError::Kind::MissingTable});
            const ResultSet r =
                conexao.query("select max(cast(codigoparticipante as unsigned)) from " + tabela);
            return r.rows.empty() ? 0 : TextoParaInteiro(r.rows.front().front().value_or(QString()));
        } catch (const SqlError& e) {
            if (!e.isMissingTable())
                throw;
            return 0;
        }
    };
    return SortearCodigoLivre(conexao, "participante", {}, std::max(maiorDe("cliente"), maiorDe("fornec")));
}

qint64 ProximoCodigoParticipante()
{
    Connection& rede = QvDbGlobal().Rede;
    if (!VerificarConexaoSql(&rede, "ProximoCodigoParticipante").isEmpty())
        return 0;
    return ProximoCodigoParticipante(rede);
}

double SomarCampoDataset(Dataset& dataset, const QString& campo, const QString& filtro,
                         const QString& legenda)
{
    const auto condicoes = LerFiltro(filtro);
    try {
        if (dataset.active()) {
            dataset.first();
        } else {
            dataset.setSql(dataset.sql().toLower());
            dataset.open();
        }
    } catch (const SqlError&) {
        return 0.0;
    }
    // With a caption the user watches the sum go by, one step per row; the window closes
    // however the sum ends.
    const bool comProgresso = !legenda.isEmpty();
    if (comProgresso)
        MostrarProgresso(legenda, {}, 0, int(dataset.recordCount()), 0);
    const auto fecharProgresso = qScopeGuard([&] {
        if (comProgresso)
            MostrarProgresso("fechar", {}, 0, 0, 0);
    });
    double soma = 0.0;
    Field* f = dataset.findField(campo);
    while (f && !dataset.eof()) {
        if (condicoes.empty() || Atende(dataset, condicoes))
            soma += TextoParaValor(f->asString());
        if (comProgresso)
            MostrarProgresso({}, {}, 0, 0, 0);
        dataset.next();
    }
    dataset.first();
    return soma;
}

void RecalcularReservas()
{
    Connection& rede = QvDbGlobal().Rede;
    // Inside a unit of work on the shared connection (a reservation being posted) the recount
    // joins the unit: a connection of its own would neither see the unit's items nor get past the
    // rows the unit holds locked.
    const bool naUnidade = rede.inTransaction();
    Connection propria("Reservas");
    if (!naUnidade)
        CopiarConexaoRede(propria);
    Connection& c = naUnidade ? rede : propria;
    // The figures are zeroed and rebuilt in one unit: a failure midway leaves the old ones, never
    // zeros. The work table is temporary, which neither commits the unit nor outlives it.
    const auto recontar = [&] {
        c.execute("drop temporary table if exists saldoreserva");
        c.execute("update estoque set reservadotmp=0,reservado=0");
        // Document type H is the reservation. Each reservation's items are summed apart, as each
        // reservation is open or lapsed on its own: summed per product alone, the items of all its
        // reservations would stand or fall with one of them. An item in a related unit (a box of
        // 12) reserves the product's units it holds, as it takes them from the balance.
        // The open mark starts empty on every row: taken from the items, a null or a "1" an item
        // carried from elsewhere kept a lapsed reservation counted.
        c.execute("create temporary table saldoreserva select codigo,empresa,unidade,numero,"
                  "cast('' as char(1)) as converte,icms, "
                  "SUM(qtde*if(qtderelacionada is null or qtderelacionada=0,1,qtderelacionada)) as qtde "
                  "from vendadet where empresa<>" +
                  ColocarAspas({}) + " and empresa is not null and tipo=" + ColocarAspas("H") +
                  " group by codigo,empresa,numero");
        c.execute("update saldoreserva inner join venda on saldoreserva.empresa=venda.empresa and "
                  "saldoreserva.numero=venda.numero set converte=1 where venda.pedidofim is not null and "
                  "venda.pedidofim>=venda.data");
        c.execute("delete from saldoreserva where converte<>" + ColocarAspas("1"));
        c.execute(
            "update estoque inner join (select codigo,empresa,sum(qtde) as qtde from saldoreserva group "
            "by codigo,empresa) r on estoque.codigo=r.codigo and estoque.empresa=r.empresa set "
            "estoque.reservado=r.qtde");
        c.execute("drop temporary table if exists saldoreserva");
    };
    if (naUnidade) {
        RunInTransaction(c, recontar);
        return;
    }
    try {
        RunInTransaction(c, recontar);
    } catch (const SqlError& e) {
        GravarLog("Recalcular Reservas", e.message());
        MostrarMensagem("(RecalcularReservas) " + e.message(), "Atenção", "OK",
                        {.cor = Vermelho, .tempo = 10});
    }
    propria.disconnect();
}

void IntegridadeFinanceiro()
{
    struct Caso
    {
        QString consulta;
        QString correcao;
    };
    const Caso casos[] = {
        {"select os.numero,os.empresa from os inner join recpag on "
         "os.numero=substring(recpag.documento,1,14)and "
         "os.empresa=recpag.empresa where os.tipo=" +
             ColocarAspas("0") + " and os.cliente<>recpag.cliente",
         "update recpag inner join os on os.numero=substring(recpag.documento,1,14)and "
         "os.empresa=recpag.empresa "
         "set recpag.cliente=os.cliente where os.tipo=" +
             ColocarAspas("0") + " and os.cliente<>recpag.cliente"},
        {"select producao.numero,producao.empresa from producao inner join recpag on "
         "producao.numero=substring(recpag.documento,1,14)and producao.empresa=recpag.empresa where "
         "substring(producao.numero,1,2)=" +
             ColocarAspas("OP") + " and producao.cliente<>recpag.cliente",
         "update recpag inner join producao on producao.numero=substring(recpag.documento,1,14)and "
         "producao.empresa=recpag.empresa set recpag.cliente=producao.cliente where "
         "substring(producao.numero,1,2)=" +
             ColocarAspas("OP") + " and producao.cliente<>recpag.cliente"},
    };
    Connection* rede = &QvDbGlobal().Rede;
    for (const Caso& caso : casos) {
        Dataset ds(rede);
        if (AbrirSql(ds, rede, caso.consulta) && !ds.isEmpty()) {
            ds.first();
            GravarLog("Integridade Financeiro",
                      ds.fieldByName("empresa").asString() + " " + ds.fieldByName("numero").asString());
            ExecutaSql(caso.correcao, rede, false);
        }
        LiberarDatasets(ds);
    }
}

QString CampoDaEtiqueta(const QString& etiqueta)
{
    const QString procurado = "[" + MaiusculasSql(etiqueta) + "]";
    for (const QString& item : EstadoVariaveis().CampoConversao) {
        if (!item.contains(procurado))
            continue;
        const int abre = int(item.indexOf('('));
        return item.mid(abre + 1, 100).remove(')').trimmed();
    }
    return {};
}

void ExibirDataNoFormatoDaLoja(Field& campo)
{
    campo.onGetText = [](Field& c, QString& texto, bool exibir) {
        const QDate data = c.isNull() ? QDate() : c.asDate();
        if (exibir && data.isValid())
            texto = DataNoFormato(data, Settings().text("FormatoData"));
    };
}
