#include "core/documents/document_counters.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"

#include <QScopeGuard>
#include <array>
#include <optional>

QString& NumeroDocumentoGerado = SessaoDoPrograma.sessao.NumeroDocumentoGerado;

namespace {

enum class Formato {
    Padrao8,  // kind-00000000/suffix, restart above 99,999,999
    Cobranca, // -00000000, restart above 99,999,999
    Curto5,   // kind-00000/suffix, restart above 99,999
    Digitos6, // bare 6 digits, no restart
    Digitos8, // bare 8 digits (6 in per-company numbering), no restart
    Pesquisa, // PESQ-00000000/suffix
    Contrato, // the bare number
};

enum class Conferencia {
    Nenhuma,
    Padrao,       // the caller's table by Empresa;Numero
    OrdemServico, // table os by Empresa;Numero, first 11 characters of the number
    Numero,       // the caller's table by Numero alone
    Atendimento,  // by Numero; with "concluid" also atendcli
    DocAuxiliar,  // the caller's table by documentoauxiliar
    Nfe,
    Nfce,
    Mdfe,
    Cte,
    Contrato,
};

struct Tipo
{
    const char* codigo;
    const char* coluna;
    const char* colunaEmpresa;
    Formato formato;
    Conferencia conferencia;
};

// clang-format off
constexpr std::array Tipos = {
    Tipo{"VN", "Venda", "numerovenda", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"CV", "VendaCancelada", "numerovendacancelada", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"VC", "VendaConsignada", "numerovendaconsignada", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"DV", "DevolucaoCliente", "numeroDevolucaoCliente", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"GE", "gradeentrada", "numerogradeentrada", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"GS", "gradesaida", "numerogradesaida", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"PE", "Perda", "numeroPerda", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"CP", "Compra", "numerocompra", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"FR", "Frete", "numerofrete", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"TR", "Transporte", "numerotransporte", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"CC", "CompraConsignada", "numeroCompraConsignada", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"RS", "Reserva", "numeroreserva", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"RC", "reservacancelada", "numeroreservacancelada", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"PP", "PrePedido", "numeroPrePedido", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"PF", "PedidoFornecedor", "numeroPedidoFornecedor", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"DF", "DevolucaoFornecedor", "numeroDevolucaoFornecedor", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"EI", "EntradaInterna", "numeroEntradaInterna", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"PD", "pedido", "numeropedido", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"SI", "SaidaInterna", "numeroSaidaInterna", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"CD", "DevolucaoConsignacao", "numeroDevolucaoConsignacao", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"EX", "Expedicao", "numeroexpedicao", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"OS", "Os", "numeroordemservico", Formato::Padrao8, Conferencia::OrdemServico},
    Tipo{"OR", "Orcamento", "numeroorcamento", Formato::Padrao8, Conferencia::OrdemServico},
    Tipo{"OC", "orcamentocancelado", "numeroorcamentocancelado", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"OP", "Producao", "numeroproducao", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"AT", "Atendimento", "numeroatendimento", Formato::Padrao8, Conferencia::Atendimento},
    Tipo{"PZ", "Parlenk", "numeroparlenk", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"PR", "projeto", "numeroprojeto", Formato::Padrao8, Conferencia::Numero},
    Tipo{"SP", "Seletor", "numeroseletor", Formato::Padrao8, Conferencia::Numero},
    Tipo{"CO", "cobranca", "numeroCobranca", Formato::Cobranca, Conferencia::Nenhuma},
    Tipo{"RT", "Rateio", "numerorateio", Formato::Padrao8, Conferencia::DocAuxiliar},
    Tipo{"DT", "Distribuir", "numerodistribuir", Formato::Padrao8, Conferencia::DocAuxiliar},
    Tipo{"RTA", "RateioAutomatico", "numerorateioautomatico", Formato::Curto5, Conferencia::Nenhuma},
    Tipo{"DOC", "doc", "numerodoc", Formato::Curto5, Conferencia::DocAuxiliar},
    Tipo{"DC", "NumDocumento", "numeronumdocumento", Formato::Padrao8, Conferencia::Nenhuma},
    Tipo{"TE", "teste", "numeroteste", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"LO", "Locacao", "numerolocacao", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"US", "Consumo", "numeroconsumo", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"BE", "bens", "numerobens", Formato::Padrao8, Conferencia::Padrao},
    Tipo{"RPS", "rps", "numerorps", Formato::Digitos6, Conferencia::Padrao},
    Tipo{"NFE", "NumNotaFiscalEletronica", "NumNotaFiscalEletronica", Formato::Digitos6, Conferencia::Nfe},
    Tipo{"NFCE", "NumNotaFiscalConsumidorEletronica", "NumNotaFiscalConsumidorEletronica", Formato::Digitos6, Conferencia::Nfce},
    Tipo{"NFES", "NumNotaFiscalEletronicaServico", "NumNotaFiscalEletronicaServico", Formato::Digitos6, Conferencia::Padrao},
    Tipo{"NFP", "NumNotaFiscal", "NumNotaFiscal", Formato::Digitos6, Conferencia::Padrao},
    Tipo{"NFS", "NumNotaFiscalServico", "NumNotaFiscalServico", Formato::Digitos6, Conferencia::Padrao},
    Tipo{"MDFE", "NumMDFe", "NumMDFe", Formato::Digitos8, Conferencia::Mdfe},
    Tipo{"CTE", "NumCTe", "NumCTe", Formato::Digitos8, Conferencia::Cte},
};
constexpr Tipo TipoPesquisa{"", "pesquisa", "NumeroPesquisa", Formato::Pesquisa, Conferencia::Nenhuma};
constexpr Tipo TipoContrato{"", "ContratoVantos", "", Formato::Contrato, Conferencia::Contrato};
// clang-format on

QString Zeros(qint64 valor, int largura)
{
    return QString::number(valor).rightJustified(largura, '0');
}

// The counter's rule: shared numbering judges the new value, per-company the stored one.
RegraContador Regra(const Tipo& tipo, bool porEmpresa)
{
    RegraContador r;
    r.peloValorGuardado = porEmpresa;
    switch (tipo.formato) {
    case Formato::Padrao8:
    case Formato::Cobranca:
        // Per-company numbering of "DC" never restarts.
        r.limite = porEmpresa && QString(tipo.codigo) == "DC" ? 0 : 99999999;
        break;
    case Formato::Curto5:
        r.limite = 99999;
        break;
    case Formato::Pesquisa:
        r.limite = porEmpresa ? 99999999 : 0;
        break;
    default:
        r.limite = 0;
    }
    return r;
}

QString Formar(const Tipo& tipo, qint64 valor, const QString& sufixo, bool porEmpresa)
{
    const QString codigo = tipo.codigo;
    switch (tipo.formato) {
    case Formato::Padrao8:
        return codigo + "-" + Zeros(valor, 8) + "/" + sufixo;
    case Formato::Cobranca:
        return "-" + Zeros(valor, 8);
    case Formato::Curto5:
        return codigo + "-" + Zeros(valor, 5) + "/" + sufixo;
    case Formato::Digitos6:
        return Zeros(valor, 6);
    case Formato::Digitos8:
        return Zeros(valor, porEmpresa ? 6 : 8);
    case Formato::Pesquisa:
        return "PESQ-" + Zeros(valor, 8) + "/" + sufixo;
    case Formato::Contrato:
        return QString::number(valor);
    }
    return {};
}

const Tipo* EscolherTipo(const QString& tipo, const QString& tabela)
{
    const QString t = tabela.toLower();
    if (t == "pesquisa")
        return &TipoPesquisa;
    if (t == "vancontrato")
        return &TipoContrato;
    for (const Tipo& candidato : Tipos)
        if (tipo == candidato.codigo)
            return &candidato;
    return nullptr;
}

// The counter column of the kind, where the table argument chooses another numbering.
void Colunas(const Tipo& tipo, const QString& tabela, QString& coluna, QString& colunaEmpresa)
{
    coluna = tipo.coluna;
    colunaEmpresa = tipo.colunaEmpresa;
    const QString codigo = tipo.codigo;
    if (tabela == "Producao" && codigo == "OR") {
        coluna = "ProducaoOrcamento";
        colunaEmpresa = "numeroproducaoorcamento";
    } else if (tabela == "Producao" && codigo == "OC") {
        coluna = "ProducaoOrcamentoCancelado";
        colunaEmpresa = "numeroproducaoorcamentocancelado";
    } else if (tabela.toLower() == "concluid" && codigo == "AT") {
        coluna = "Dolmex";
        colunaEmpresa = "numerodolmex";
    }
}

QString ExpressaoNovoValor(const QString& coluna, const RegraContador& regra)
{
    const QString atual = "coalesce(" + coluna + ",0)";
    if (regra.limite <= 0)
        return atual + "+1";
    const QString limite = QString::number(regra.limite);
    if (regra.peloValorGuardado)
        return "if(" + atual + ">" + limite + ",1," + atual + "+1)";
    return "if(" + atual + "+1>" + limite + " or " + atual + "+1=0,1," + atual + "+1)";
}

QString OndeEmpresa(const QString& empresa)
{
    return empresa.isEmpty() ? QString() : " where descricao=" + ColocarAspas(empresa);
}

// One counter row only, the first: a table with a second row (copied, restored twice) would
// otherwise advance both and hand back whichever the server wrote last.
const QString UmaLinha = " order by recno limit 1";

// Only whether a row is there: a stored note's row carries its XML, never wanted here.
const QString SoOId = QStringLiteral("recno");

// Is the number already used by a stored document.
bool JaExiste(const Tipo& tipo, const QString& tabela, const QString& empresa, const QString& numero,
              bool porEmpresa)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    const QString t = tabela.toLower();
    switch (tipo.conferencia) {
    case Conferencia::Nenhuma:
        return false;
    case Conferencia::Padrao:
        return !t.isEmpty() && LocalizarRegistro(ds, rede, t, "Empresa;Numero", empresa + ";" + numero);
    case Conferencia::OrdemServico: {
        // Service orders are stored with and without the "/suffix": the number is taken by any
        // stored one whose kind and digits (its first 11 characters) are the candidate's. The
        // LIKE narrows by the index; the left() keeps the match exact for short numbers.
        const QString prefixo = numero.left(11);
        return !PrimeiroCampoSql("select 1 from os where empresa=" + ColocarAspas(empresa) +
                                     " and numero like " + PadraoComecaCom(prefixo) +
                                     " and left(numero,11)=" + ColocarAspas(prefixo) + " limit 1",
                                 rede)
                    .isEmpty();
    }
    case Conferencia::Numero:
        return !t.isEmpty() && LocalizarRegistro(ds, rede, t, "Numero", numero);
    case Conferencia::Atendimento:
        if (!t.isEmpty() && LocalizarRegistro(ds, rede, t, "Numero", numero))
            return true;
        return t == "concluid" && LocalizarRegistro(ds, rede, "atendcli", "Numero", numero);
    case Conferencia::DocAuxiliar:
        return !t.isEmpty() && LocalizarRegistro(ds, rede, t, "documentoauxiliar", numero);
    case Conferencia::Nfe:
    case Conferencia::Nfce: {
        const QString modelo = tipo.conferencia == Conferencia::Nfe ? "55" : "65";
        const QString sigla = tipo.conferencia == Conferencia::Nfe ? "NFE" : "NFC";
        const QString condicao =
            "((danfe is null) or (SUBSTRING(danfe, 21, 2)='" + modelo + "')) and tiponfcnfe='" + sigla + "'";
        if (porEmpresa)
            return LocalizarRegistro(ds, rede, "danfe", "Empresa;notafiscal", empresa + ";00" + numero, SoOId,
                                     condicao);
        return LocalizarRegistro(ds, rede, "danfe", "notafiscal", "00" + numero, SoOId, condicao);
    }
    case Conferencia::Mdfe:
        return LocalizarRegistro(ds, rede, "danfemdfe", "empresa;nf", empresa + ";" + numero, SoOId);
    case Conferencia::Cte:
        return LocalizarRegistro(ds, rede, "danfecte", "Empresa;nf", empresa + ";" + numero, SoOId);
    case Conferencia::Contrato:
        return LocalizarRegistro(ds, rede, "vancontrato", "Contratonumero", numero);
    }
    return false;
}

QString Sufixo()
{
    if (!CodigoMaquina.isEmpty())
        return CodigoMaquina;
    const QString ano = QString::number(DataServidor.year()).right(2);
    Connection* rede = &QvDbGlobal().Rede;
    if (PrimeiroCampoSql("select anoatual from contador", rede) != ano)
        ExecutaSql("update contador set anoatual=" + ColocarAspas(ano), rede);
    return ano;
}

} // namespace

namespace {

// The draw of a counter: LAST_INSERT_ID(expr) hands the value this statement wrote back to this
// session alone, so the read and the write are one step on the server.
QString SqlAvancarContador(const QString& coluna, const QString& empresa, const RegraContador& regra)
{
    const QString tabela = empresa.isEmpty() ? "contador" : "empresa";
    return "update " + tabela + " set " + coluna + "=last_insert_id(" + ExpressaoNovoValor(coluna, regra) +
           ")" + OndeEmpresa(empresa) + UmaLinha;
}

// For a fiscal note's number, kept six digits wide: whether a stored note is under the number the
// draw before it in the session gave (LAST_INSERT_ID()), as JaExiste asks it.
QString SqlNumeroDaNotaSorteada(const Tipo& tipo, const QString& empresa, bool porEmpresa)
{
    const QString modelo = tipo.conferencia == Conferencia::Nfe ? "55" : "65";
    const QString sigla = tipo.conferencia == Conferencia::Nfe ? "NFE" : "NFC";
    return "select exists(select 1 from danfe where ((danfe is null) or (SUBSTRING(danfe, "
           "21, "
           "2)='" +
           modelo + "')) and tiponfcnfe='" + sigla + "'" +
           (porEmpresa ? " and Empresa=" + ColocarAspas(empresa) : QString()) +
           " and notafiscal=concat('00',lpad(last_insert_id(),greatest(6,length(last_insert_id())),'0')))";
}

bool NotaDeSeisDigitos(const Tipo& tipo)
{
    return (tipo.conferencia == Conferencia::Nfe || tipo.conferencia == Conferencia::Nfce) &&
           tipo.formato == Formato::Digitos6;
}

} // namespace

qint64 AvancarContador(Connection& conexao, const QString& coluna, const QString& empresa,
                       RegraContador regra)
{
    const QString sql = SqlAvancarContador(coluna, empresa, regra);
    quint64 linhas = conexao.execute(sql);
    if (linhas == 0 && empresa.isEmpty()) {
        // No counter row yet: the first draw makes it. Should two workstations make one each,
        // both then advance the first.
        conexao.execute("insert into contador (" + coluna + ") values (0)");
        linhas = conexao.execute(sql);
    }
    if (linhas == 0)
        return 0;
    return qint64(conexao.lastInsertId());
}

QString ProximoNumeroDocumento(const QString& empresa, const QString& tipo, const QString& tabela,
                               const QString& previa, QString& numero)
{
    numero.clear();
    const Tipo* escolhido = EscolherTipo(tipo, tabela);
    if (!escolhido) {
        NumeroDocumentoGerado.clear();
        return {};
    }
    QString coluna, colunaEmpresa;
    Colunas(*escolhido, tabela, coluna, colunaEmpresa);
    const QString sufixo = Sufixo();
    const bool porEmpresa = NumeracaoMultiEmpresa && !empresa.isEmpty() && !colunaEmpresa.isEmpty();
    const QString empresaContador = porEmpresa ? empresa : QString();
    const QString colunaContador = porEmpresa ? colunaEmpresa : coluna;
    const RegraContador regra = Regra(*escolhido, porEmpresa);
    Connection& rede = QvDbGlobal().Rede;

    // Every draw moves the counter, so the search for an unused number ends; the bound stops a
    // counter whose every number is taken.
    const qint64 maximoTentativas = regra.limite > 0 ? regra.limite + 1 : 1000000;
    for (qint64 tentativa = 1;; ++tentativa) {
        qint64 valor = 0;
        if (previa.isEmpty() && tentativa == 1 && NotaDeSeisDigitos(*escolhido)) {
            // A fiscal note's first draw goes with the reading of whether its number is taken, in
            // one exchange; a counter without its row is drawn as below.
            quint64 linhas = 0;
            rede.executeDeferred(SqlAvancarContador(colunaContador, empresaContador, regra), [&](quint64 n) {
                linhas = n;
                valor = n > 0 ? qint64(rede.lastInsertId()) : 0;
            });
            std::optional<bool> usado;
            try {
                const ResultSet sorteado =
                    rede.queryBehind(SqlNumeroDaNotaSorteada(*escolhido, empresa, porEmpresa));
                if (!sorteado.rows.empty())
                    usado = sorteado.rows[0][0].value_or(QString()) == QLatin1String("1");
            } catch (const SqlError& e) {
                // The notes' table not there yet: asked as the check below asks it.
                if (!FalhaTabelaAusente(e) && !FalhaColunaAusente(e))
                    throw;
            }
            if (linhas > 0 && valor > 0) {
                numero = Formar(*escolhido, valor, sufixo, porEmpresa);
                if (!usado)
                    usado = JaExiste(*escolhido, tabela, empresa, numero, porEmpresa);
                if (NumeracaoMultiEmpresa && empresa.isEmpty())
                    GravarLog("Contador Multi Empresa", "Tipo=" + tipo + "  Valor=" + QString::number(valor));
                if (!*usado)
                    break;
                continue;
            }
        }
        if (previa.isEmpty()) {
            valor = AvancarContador(rede, colunaContador, empresaContador, regra);
            if (valor == 0 && porEmpresa) // the company has no row: the shared counter numbers it
                valor = AvancarContador(rede, coluna, {}, Regra(*escolhido, false));
            if (valor == 0 || tentativa > maximoTentativas) {
                GravarLog("Contador", "Não foi possível obter o próximo número do tipo " + tipo);
                numero.clear();
                NumeroDocumentoGerado.clear();
                return {};
            }
        } else {
            const QString tabelaContador = porEmpresa ? "empresa" : "contador";
            valor = TextoParaInteiro(PrimeiroCampoSql("select " + ExpressaoNovoValor(colunaContador, regra) +
                                                          " from " + tabelaContador +
                                                          OndeEmpresa(empresaContador) + UmaLinha,
                                                      &rede));
            if (valor == 0)
                valor = 1;
        }
        numero = Formar(*escolhido, valor, sufixo, porEmpresa);
        const bool usado = JaExiste(*escolhido, tabela, empresa, numero, porEmpresa);
        if (NumeracaoMultiEmpresa && previa.isEmpty() && empresa.isEmpty())
            GravarLog("Contador Multi Empresa", "Tipo=" + tipo + "  Valor=" + QString::number(valor));
        if (!usado || !previa.isEmpty())
            break;
    }
    NumeroDocumentoGerado = numero;
    return numero;
}

qint64 ProximoIdDocumento(Connection& conexao, const QString& colunaContador, const QString& tabela,
                          const QString& colunaId)
{
    // LAST_INSERT_ID(expr) gives the written value back to this session alone; the counter row's
    // lock makes a second workstation wait and start from the value written here. The names are
    // the callers' own constants, never typed input.
    const QString sql = QStringLiteral("update contador set %1=last_insert_id(greatest(coalesce(%1,0),"
                                       "(select coalesce(max(%3),0) from %2))+1) limit 1")
                            .arg(colunaContador, tabela, colunaId);
    quint64 linhas = conexao.execute(sql);
    if (linhas == 0) {
        // The counter table's one row, made by the first draw on an empty table. Two workstations
        // drawing at once make one between them: the making is held under a named lock of this
        // database, and whoever comes second finds the first one's row. A second row would split
        // the numbers between two counters.
        const QString trava = QStringLiteral("concat(database(),'.contador')");
        conexao.query(QStringLiteral("select get_lock(%1,30)").arg(trava));
        const auto soltar = qScopeGuard([&] {
            try {
                conexao.query(QStringLiteral("select release_lock(%1)").arg(trava));
            } catch (const SqlError&) {
                // A lost connection gave the lock back with it.
            }
        });
        // Read as it stands on the server, also inside a unit of work whose view is older.
        if (conexao.query(QStringLiteral("select 1 from contador limit 1 lock in share mode")).rows.empty())
            conexao.execute(QStringLiteral("insert into contador (%1) values (0)").arg(colunaContador));
        linhas = conexao.execute(sql);
    }
    return linhas == 0 ? 0 : qint64(conexao.lastInsertId());
}
