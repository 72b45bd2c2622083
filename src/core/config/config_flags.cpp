#include "core/config/config_flags.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The greatest value of a column plus one; 1 for an empty table.
qint64 ProximoValor(const QString& tabela, const QString& coluna, Connection* conexao)
{
    return TextoParaInteiro(PrimeiroCampoSql("select max(" + coluna + ") from " + tabela, conexao)) + 1;
}

void PreencherNiveis(Dataset& ds, const PartesLinha& l)
{
    ds.fieldByName("principal").setAsString(l.principal);
    ds.fieldByName("secundario").setAsString(l.secundario);
    ds.fieldByName("terciario").setAsString(l.terciario);
    ds.fieldByName("quaternario").setAsString(l.quaternario);
}

bool NiveisIguais(Dataset& ds, const PartesLinha& l)
{
    return ds.fieldByName("principal").asString() == l.principal &&
           ds.fieldByName("secundario").asString() == l.secundario &&
           ds.fieldByName("terciario").asString() == l.terciario &&
           ds.fieldByName("quaternario").asString() == l.quaternario;
}

} // namespace

namespace {

// One options table brought in line with its catalogue. The two tables differ in small ways the
// catalogue owners rely on: the machine's rows carry their own recno, and a machine option keeps
// its mobile tag while its place in the tree is unchanged.
struct Sincronizacao
{
    QString tabela;
    Connection* conexao;
    std::function<bool(const QString&)> executar;
    const QStringList& catalogo;
    QString revisao; // dd/MM/yyyy
    bool forcar = false;
    bool maquina = false;
};

const char* const ColunasSincronizacao =
    "recno,principal,mobile,nome,secundario,terciario,quaternario,data,testado,status,id_cfblob";

// One catalogue line brought to its row the way the system always has: its row read by name and
// changed through a dataset, or added after the greatest keys. False when its row could not be
// read, so nothing was written for it.
bool SincronizarLinha(const Sincronizacao& s, const PartesLinha& l)
{
    Dataset ds(s.conexao);
    if (!AbrirSql(ds, s.conexao,
                  QString("select ") + ColunasSincronizacao + " from " + s.tabela +
                      " where nome=" + ColocarAspas(l.nome)))
        return false;
    if (ds.isEmpty()) {
        const qint64 id = ProximoValor(s.tabela, "id_cfblob", s.conexao);
        const qint64 recno = s.maquina ? ProximoValor(s.tabela, "recno", s.conexao) : 0;
        ds.append();
        ds.fieldByName("testado").setAsString("S");
        ds.fieldByName("data").setAsDate(QDate::fromString(s.revisao, "dd/MM/yyyy"));
        ds.fieldByName("mobile").setAsString(l.mobile);
        PreencherNiveis(ds, l);
        ds.fieldByName("nome").setAsString(l.nome);
        ds.fieldByName("status").setAsString(l.status);
        ds.fieldByName("id_cfblob").setAsInteger(id);
        if (s.maquina)
            ds.fieldByName("recno").setAsInteger(recno);
    } else {
        ds.edit();
        ds.fieldByName("testado").setAsString("S");
        const bool mudouLugar = !NiveisIguais(ds, l);
        if (!s.maquina || mudouLugar)
            ds.fieldByName("mobile").setAsString(l.mobile);
        if (mudouLugar)
            PreencherNiveis(ds, l);
    }
    ds.post();
    return true;
}

// The row a line changes, as read: its key and the columns the change may write.
struct LinhaLida
{
    QString recno;
    std::optional<QString> principal, mobile, secundario, terciario, quaternario, testado;
};

// The same changes for a table that already has a row for every line, the lines' rows read by
// one statement and written by one statement for every set of changes that several share (after
// a structuring every row only becomes tested). A line's row is the one its own query by name
// would find first: the rows are matched to the lines by their exact names, which tells the same
// rows only when no name the server takes as equal to another (in case, accents or trailing
// blanks) is there. False, with nothing written, when that is not so, when some line has no row
// or two lines one, or when the rows cannot be read: the lines then go one by one.
bool SincronizarLinhasJuntas(const Sincronizacao& s, const std::vector<PartesLinha>& linhas)
{
    if (linhas.empty() || s.conexao->inTransaction())
        return false;
    QStringList nomes;
    for (const PartesLinha& l : linhas)
        nomes << ColocarAspas(l.nome);
    ResultSet lidas;
    try {
        s.conexao->connect();
        lidas = s.conexao->query("select a.recno,a.nome,a.principal,a.mobile,a.secundario,a.terciario,"
                                 "a.quaternario,a.testado,(select count(*) from " +
                                 s.tabela + " b where b.nome=a.nome) from " + s.tabela +
                                 " a where a.nome in (" + nomes.join(",") + ") order by a.recno");
    } catch (const SqlError&) {
        return false;
    }
    // The rows by their exact names, each name's rows in recno order.
    QHash<QString, std::vector<LinhaLida>> porNome;
    QHash<QString, qint64> iguaisPorNome;
    for (const auto& r : lidas.rows) {
        if (r.size() != 9 || !r[0] || !r[1] || !r[8])
            return false;
        porNome[*r[1]].push_back(LinhaLida{*r[0], r[2], r[3], r[4], r[5], r[6], r[7]});
        iguaisPorNome[*r[1]] = r[8]->toLongLong();
    }
    for (auto it = porNome.cbegin(); it != porNome.cend(); ++it)
        if (qint64(it->size()) != iguaisPorNome.value(it.key()))
            return false; // the server takes another name as this one
    std::vector<const LinhaLida*> primeiras;
    QSet<QString> usados;
    for (const PartesLinha& l : linhas) {
        const auto it = porNome.constFind(l.nome);
        if (it == porNome.cend() || usados.contains(l.nome))
            return false;
        usados.insert(l.nome);
        primeiras.push_back(&it->front());
    }

    // The changes of each row, as the dataset of the line would write them: the columns whose
    // value changes, in the order the line's query names them.
    const auto texto = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    const auto muda = [](const std::optional<QString>& atual, const QString& novo) {
        return !atual || *atual != novo;
    };
    QStringList ordem;
    QHash<QString, QStringList> chavesPorMudanca;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const PartesLinha& l = linhas[i];
        const LinhaLida& a = *primeiras[i];
        const bool mudouLugar = texto(a.principal) != l.principal || texto(a.secundario) != l.secundario ||
                                texto(a.terciario) != l.terciario || texto(a.quaternario) != l.quaternario;
        QStringList sets;
        const auto escrever = [&sets, &muda](const char* coluna, const std::optional<QString>& atual,
                                             const QString& novo) {
            if (muda(atual, novo))
                sets << QString("`%1`='%2'").arg(QLatin1String(coluna), EscapeSqlText(novo));
        };
        if (mudouLugar)
            escrever("principal", a.principal, l.principal);
        if (!s.maquina || mudouLugar)
            escrever("mobile", a.mobile, l.mobile);
        if (mudouLugar) {
            escrever("secundario", a.secundario, l.secundario);
            escrever("terciario", a.terciario, l.terciario);
            escrever("quaternario", a.quaternario, l.quaternario);
        }
        escrever("testado", a.testado, "S");
        if (sets.isEmpty())
            continue;
        const QString mudanca = sets.join(",");
        if (!chavesPorMudanca.contains(mudanca))
            ordem << mudanca;
        chavesPorMudanca[mudanca] << "'" + EscapeSqlText(a.recno) + "'";
    }
    for (const QString& mudanca : ordem)
        s.conexao->execute("update " + s.tabela + " set " + mudanca + " where `recno` in (" +
                           chavesPorMudanca.value(mudanca).join(",") + ")");
    return true;
}

void Sincronizar(const Sincronizacao& s)
{
    const QString data = DataSql(s.revisao);
    s.executar("update " + s.tabela + " set principal='Tarvel' where principal='Dezoviv'");
    {
        Dataset antigos(s.conexao);
        AbrirSql(antigos, s.conexao,
                 "select recno from " + s.tabela + " where data<" + data + " or data is null");
        if (antigos.isEmpty() && !s.forcar)
            return;
    }
    // The revision date goes on the rows only once every line has its row: a refresh cut short
    // (a row that could not be read or written, a stop) runs again at the next start.
    s.executar("update " + s.tabela + " set testado=null");

    // The machine's refresh runs at a workstation's first structuring, where the user waits
    // for it: the window counts every catalogue line, blank ones too.
    const QString aviso = QStringLiteral("Incluindo novas configurações - (Google)");
    const int total = int(s.catalogo.size());
    if (s.maquina)
        MostrarProgresso(aviso, {}, 0, total, 0);
    std::vector<PartesLinha> linhas;
    std::vector<int> etapas; // the window's step at each line
    int etapa = 0;
    for (const QString& linha : s.catalogo) {
        ++etapa;
        if (TirarEspacos(linha).isEmpty())
            continue;
        linhas.push_back(CortarLinhaLista(linha));
        etapas.push_back(etapa);
    }
    const bool juntas = SincronizarLinhasJuntas(s, linhas);
    bool completa = true;
    size_t proxima = 0;
    for (etapa = 1; etapa <= total; ++etapa) {
        if (s.maquina)
            MostrarProgresso(aviso, {}, 0, total, etapa);
        if (proxima < linhas.size() && etapas[proxima] == etapa) {
            if (!juntas && !SincronizarLinha(s, linhas[proxima]))
                completa = false;
            ++proxima;
        }
    }
    if (s.maquina)
        MostrarProgresso("fechar", {}, 0, 0, 0);
    // A line whose row was not read left that row untested: it is no key that left the catalogue.
    if (!completa)
        return;
    s.executar("delete from " + s.tabela + " where testado is null");
    s.executar("update " + s.tabela + " set data=" + data);
}

} // namespace

void SincronizarConfigBase(bool forcar)
{
    Connection* rede = &QvDbGlobal().Rede;
    Sincronizar({.tabela = "cfblob",
                 .conexao = rede,
                 .executar = [rede](const QString& sql) { return ExecutaSql(sql, rede); },
                 .catalogo = CatalogoConfigRede(),
                 .revisao = DataRevisaoConfigBase,
                 .forcar = forcar});
}

void SincronizarConfigMaquina()
{
    Sincronizar({.tabela = "cfgrlblob" + CodigoMaquina,
                 .conexao = &QvDbGlobal().Local,
                 .executar = ExecutaSqlLocal,
                 .catalogo = CatalogoConfigMaquina(),
                 .revisao = DataRevisaoConfigMaquina,
                 .maquina = true});
}

namespace {
thread_local LeituraConfigRede* LeituraConfigAtual = nullptr;
} // namespace

LeituraConfigRede::LeituraConfigRede(const QStringList& nomes) : anterior_(LeituraConfigAtual)
{
    LeituraConfigAtual = this;
    Connection& rede = QvDbGlobal().Rede;
    // Inside a unit of work a failed read would end the unit: the options are asked one by one.
    if (nomes.isEmpty() || rede.inTransaction() || !rede.connected())
        return;
    QStringList colunas;
    for (const QString& nome : nomes)
        colunas << SqlStatusConfigRede(nome);
    try {
        const ResultSet r = rede.query("select " + colunas.join(','));
        if (r.rows.size() != 1 || r.rows.front().size() != size_t(nomes.size()))
            return;
        for (int i = 0; i < nomes.size(); ++i)
            lidas_.insert(nomes.at(i), r.rows.front().at(size_t(i)).value_or(QString()) == "T");
    } catch (const SqlError&) {
        lidas_.clear();
    }
}

LeituraConfigRede::~LeituraConfigRede()
{
    LeituraConfigAtual = anterior_;
}

std::optional<bool> LeituraConfigRede::ativa(const QString& nome) const
{
    const auto it = lidas_.constFind(nome);
    if (it == lidas_.constEnd())
        return std::nullopt;
    return *it;
}

QString SqlStatusConfigRede(const QString& nome)
{
    return "(select status from cfblob where nome=" + ColocarAspas(nome) + " limit 1)";
}

std::optional<bool> ConfigLidaRede(const QString& nome)
{
    for (const LeituraConfigRede* l = LeituraConfigAtual; l; l = l->anterior())
        if (const auto lida = l->ativa(nome))
            return *lida;
    return std::nullopt;
}

bool ConfigAtiva(const QString& nome, const QString& empresa)
{
    if (empresa.isEmpty())
        if (const std::optional<bool> lida = ConfigLidaRede(nome))
            return *lida;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    if (!empresa.isEmpty()) {
        // The key names a column here: only a plain identifier may reach the statement.
        static const QRegularExpression identificador("^[A-Za-z0-9_]+$");
        if (!identificador.match(nome).hasMatch())
            return false;
        AbrirSql(ds, rede, "select " + nome + " from empresa where descricao=" + ColocarAspas(empresa));
        return !ds.isEmpty() && ds.field(0).asString() == "T";
    }
    AbrirSql(ds, rede, "select status from  cfblob where nome=" + ColocarAspas(nome));
    return !ds.isEmpty() && ds.fieldByName("status").asString() == "T";
}
