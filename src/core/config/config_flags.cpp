#include "core/config/config_flags.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"

#include <QRegularExpression>
#include <functional>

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
    s.executar("update " + s.tabela + " set testado=null,data=" + data);

    // The machine's refresh runs at a workstation's first structuring, where the user waits
    // for it: the window counts every catalogue line, blank ones too.
    const QString aviso = QStringLiteral("Incluindo novas configurações - (Google)");
    const int total = int(s.catalogo.size());
    int etapa = 0;
    if (s.maquina)
        MostrarProgresso(aviso, {}, 0, total, 0);
    for (const QString& linha : s.catalogo) {
        if (s.maquina)
            MostrarProgresso(aviso, {}, 0, total, ++etapa);
        if (TirarEspacos(linha).isEmpty())
            continue;
        const PartesLinha l = CortarLinhaLista(linha);
        Dataset ds(s.conexao);
        AbrirSql(ds, s.conexao,
                 "select recno,principal,mobile,nome,secundario,terciario,quaternario,data,testado,status,"
                 "id_cfblob from " +
                     s.tabela + " where nome=" + ColocarAspas(l.nome));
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
    }
    if (s.maquina)
        MostrarProgresso("fechar", {}, 0, 0, 0);
    s.executar("delete from " + s.tabela + " where testado is null");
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
        colunas << "(select status from cfblob where nome=" + ColocarAspas(nome) + " limit 1)";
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

bool ConfigAtiva(const QString& nome, const QString& empresa)
{
    if (empresa.isEmpty())
        for (const LeituraConfigRede* l = LeituraConfigAtual; l; l = l->anterior())
            if (const auto lida = l->ativa(nome))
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
