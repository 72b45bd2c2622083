#include "core/documents/contagem_estoque.h"

#include "core/config/settings.h"
#include "core/db/trava_nomeada.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

namespace {

// One run on its connection: statements, single values and the work tables, which are temporary
// tables of this connection (no other workstation sees or drops them, and creating them does
// not end the unit of work).
class Contagem
{
public:
    Contagem(Connection& c, const StatusContagem& status) : c_(c), status_(status) {}

    void exec(const QString& sql) { c_.execute(sql); }
    QString valor(const QString& sql)
    {
        const ResultSet r = c_.query(sql);
        if (r.rows.empty() || r.rows.front().empty() || !r.rows.front().front())
            return {};
        return *r.rows.front().front();
    }
    void status(const QString& texto)
    {
        if (status_)
            status_(texto);
    }
    // The end of a stage of the full run, told as an empty status text.
    void etapa() { status({}); }
    // An existing table with rows; a table this installation does not have counts as empty.
    bool temLinhas(const QString& tabela)
    {
        try {
            TolerateRefusal semTabela(c_, {SqlError::Kind::MissingTable});
            return !valor("select 1 from " + tabela + " limit 1").isEmpty();
        } catch (const SqlError& e) {
            if (e.isMissingTable())
                return false;
            throw;
        }
    }
    bool temColuna(const QString& tabela, const QString& coluna)
    {
        return !c_.query("show columns from " + tabela + " like " + ColocarAspas(coluna)).rows.empty();
    }
    // A work table from `select`; `ajustes` are session settings for that statement alone.
    void trabalho(const QString& nome, const QString& indice, const QString& select,
                  const QString& ajustes = {})
    {
        exec("drop temporary table if exists " + nome);
        exec((ajustes.isEmpty() ? QString() : "set statement " + ajustes + " for ") +
             "create temporary table " + nome + (indice.isEmpty() ? QString() : " (index (" + indice + "))") +
             " " + select);
    }
    QString nomeTrabalho()
    {
        return "tmpcontagem" +
               QString::number(QRandomGenerator::global()->bounded(9999999)).rightJustified(7, '0');
    }

    // An item written off its own company's stock names no company to write off: only those
    // rows are written, found first without locking the rest (an update over every item row
    // would lock and release each of them).
    void semBaixaPropria(const QString& itens)
    {
        trabalho("baixapropria", "recno", "select recno from " + itens + " where empresabaixa=empresa");
        exec("update baixapropria b straight_join " + itens +
             " i on i.recno=b.recno set i.empresabaixa='' where i.empresabaixa=i.empresa");
        exec("drop temporary table if exists baixapropria");
    }
    // Whether a sum converted by the unit table has rows: only those add in the converted unit,
    // the others keep their unit and a relation of 0 and add nothing there.
    bool temConvertidos(const QString& soma)
    {
        return !valor("select 1 from " + soma + " where icms>0 limit 1").isEmpty();
    }

    // The live or history item tables of one kind (sales or production), grouped into the
    // balance column `coluna` of `alvo`: entries add, exits take off, related units convert and
    // write-offs of another company go to that company.
    struct Destino
    {
        QString tabela;  // "estoque" or its copy, or "saldohst"
        QString coluna;  // "saldotmp" or "saldo"
        bool comUnidade; // the join also matches the unit
        bool comLotes;   // the batch balances are rebuilt too
    };
    void contarItens(const QString& itens, bool producao, const Destino& d, const QString& limite,
                     const QString& filtro)
    {
        const QString entrada = ColocarAspas(TiposEntradaEstoque), saida = ColocarAspas(TiposSaidaEstoque),
                      sem = ColocarAspas(TiposSemEstoque);
        if (!producao)
            semBaixaPropria(itens);
        // The item rows are read where they are: a related unit counts in the product's own unit,
        // and a missing relation is one. The icms column holds the relation of a related unit, never
        // the item's ICMS rate: a taxed item in a related unit would otherwise be dropped below. It is
        // as wide as the unit table's relation, so a box of twelve counts twelve.
        const QString w =
            "(select codigo,empresa,numero,lote,cast(0 as decimal(10,4)) as icms,empresabaixa,case when "
            "qtderelacionada>1 then "
            "coalesce((select e.unidade from estoque e where e.codigo=i.codigo and e.empresa=i.empresa limit "
            "1),"
            "i.unidade) else i.unidade end as unidade,qtde,if(qtderelacionada is null or qtderelacionada=0,1,"
            "qtderelacionada) as qtderelacionada,tipo,data" +
            QString(producao ? ",dataconclusao" : "") + " from " + itens + " i where locate(tipo," + sem +
            ")=0) w";
        const QString data =
            limite.isEmpty() ? QString() : " and coalesce(data,'0000-00-00')<=" + ColocarAspas(limite);
        const QString onde = filtro + data;
        // The item rows are read once, summed by product, company, batch, unit, write-off company
        // and direction (a production counts in only once concluded); the sums each balance needs
        // are then taken from these.
        const QString eEntrada = "locate(tipo," + entrada + ")>0" +
                                 (producao ? QString(" and dataconclusao is not null") : QString()),
                      eSaida = "locate(tipo," + saida + ")>0";
        // Grouped by sorting the rows (in a sort buffer that holds them) rather than through a
        // temporary table looked up once per row, which costs several times as much here.
        trabalho("saldoitens", "codigo,empresa",
                 "select sql_big_result codigo,empresa,lote,unidade,empresabaixa,(" + eEntrada +
                     ") as entrada,(" + eSaida +
                     ") as saida,max(icms) as icms,sum(qtde*qtderelacionada) as qtde from " + w +
                     " where ((" + eEntrada + ") or (" + eSaida + "))" + onde +
                     " group by codigo,empresa,lote,unidade,empresabaixa,entrada,saida",
                 "sort_buffer_size=67108864");
        const auto somas = [](const QString& chave, const QString& condicao) {
            return "select sql_big_result " + chave +
                   ",max(icms) as icms,sum(qtde) as qtde from saldoitens where " + condicao + " group by " +
                   chave;
        };
        // Without batches there is no batch balance to rebuild. Only the batches of the products
        // counted, which started from zero, take the sums: a product's count in one company also
        // reads the items another company wrote off its stock, and those sum into the other
        // company's batches, which were not cleared and would lose the quantity at every count.
        if (d.comLotes && temLinhas("validade")) {
            trabalho("saldomais", "codigo,empresa,lote", somas("codigo,empresa,lote", "entrada"));
            trabalho("saldomenos", "codigo,empresa,lote", somas("codigo,empresa,lote", "saida"));
            const QString contados = " where exists (select 1 from " + d.tabela +
                                     " t where t.codigo=validade.codigo and t.empresa=validade.empresa)";
            exec("update validade inner join saldomais on validade.codigo=saldomais.codigo and "
                 "validade.empresa=saldomais.empresa and validade.lote=saldomais.lote set "
                 "validade.saldo=validade.saldo+saldomais.qtde" +
                 contados);
            exec("update validade inner join saldomenos on validade.codigo=saldomenos.codigo and "
                 "validade.empresa=saldomenos.empresa and validade.lote=saldomenos.lote set "
                 "validade.saldo=validade.saldo-saldomenos.qtde" +
                 contados);
        }
        trabalho("saldomais", "codigo,empresa,unidade", somas("codigo,empresa,unidade", "entrada"));
        trabalho("saldomenos", "codigo,empresa,unidade",
                 somas("codigo,empresa,unidade", "saida and (empresabaixa='' or empresabaixa is null)"));
        aplicarAgrupada("saldomais", "+", d);
        aplicarAgrupada("saldomenos", "-", d);
        for (const char* s : {"saldomais", "saldomenos"}) {
            exec(QString("delete from ") + s + " where icms>0");
            exec(QString("update ") + s + " inner join unidade on " + s + ".unidade=unidade.descricao set " +
                 s + ".icms=unidade.relacao," + s + ".unidade=unidade.unidade where unidade.relacao>0");
        }
        for (const auto& [soma, sinal] : {std::pair{"saldomais", "+"}, std::pair{"saldomenos", "-"}})
            if (temConvertidos(soma))
                aplicar(soma, sinal, QString("qtde*") + soma + ".icms", d);
        trabalho("saldomenos", "codigo,empresabaixa,unidade",
                 somas("codigo,empresabaixa,unidade",
                       "saida and empresabaixa<>'' and empresabaixa is not null and empresabaixa<>empresa"));
        aplicarAgrupada("saldomenos", "-", d, "empresabaixa");
    }
    // Adds (or takes off) a sum's quantities into the balance column. Several rows of the sum can
    // meet one product row (units related to the same unit of the product, or every unit where the
    // target does not match units), and an update joined to them would take only one of them: they
    // are added up by the join's key first, so each counts.
    void aplicar(const QString& soma, const QString& sinal, const QString& expressao, const Destino& d,
                 const QString& empresa = QStringLiteral("empresa"))
    {
        const QString chave = "codigo," + empresa + (d.comUnidade ? ",unidade" : "");
        trabalho("saldoaplicar", chave,
                 "select " + chave + ",sum(" + soma + "." + expressao + ") as qtde from " + soma +
                     " group by " + chave);
        somar("saldoaplicar", sinal, d, empresa);
    }
    // A sum grouped by product, company (or write-off company) and unit, unconverted, meets a
    // product row at most once where the target matches units too: its own rows are added, as
    // grouping them again by the same key would give the same rows.
    void aplicarAgrupada(const QString& soma, const QString& sinal, const Destino& d,
                         const QString& empresa = QStringLiteral("empresa"))
    {
        if (d.comUnidade)
            somar(soma, sinal, d, empresa);
        else
            aplicar(soma, sinal, "qtde", d, empresa);
    }
    void somar(const QString& soma, const QString& sinal, const Destino& d, const QString& empresa)
    {
        exec("update " + d.tabela + " t inner join " + soma + " a on t.codigo=a.codigo and t.empresa=a." +
             empresa + (d.comUnidade ? " and t.unidade=a.unidade" : QString()) + " set t." + d.coluna +
             "=t." + d.coluna + sinal + "a.qtde");
    }
    // Service orders (type 0 only): square-metre items by their area, the others by quantity.
    void contarOrdensServico(const QString& itens, const Destino& d, const QString& limite,
                             const QString& filtro)
    {
        semBaixaPropria(itens);
        const QString w = nomeTrabalho();
        trabalho(w, "codigo,empresa",
                 "select codigo,empresa,unidade,cast(0 as decimal(10,4)) as "
                 "icms,metroquadrado,qtde,tipo,data from " +
                     itens + " where locate(tipo," + ColocarAspas(TiposSemEstoque) + ")=0");
        const QString data =
            limite.isEmpty() ? QString() : " and coalesce(data,'0000-00-00')<=" + ColocarAspas(limite);
        for (const QString& grupo :
             {QString("sum(metroquadrado*qtde) as qtde from " + w + " where tipo=0 and metroquadrado>0" +
                      data + filtro),
              QString("sum(qtde) as qtde from " + w +
                      " where tipo=0 and (metroquadrado<=0 or metroquadrado is null)" + filtro + data)}) {
            trabalho("saldomenos", "codigo,empresa,unidade",
                     "select codigo,empresa,unidade,max(icms) as icms," + grupo +
                         " group by codigo,empresa,unidade");
            aplicar("saldomenos", "-", "qtde", d);
            exec("delete from saldomenos where icms>0");
            exec("update saldomenos inner join unidade on saldomenos.unidade=unidade.descricao set "
                 "saldomenos.icms=unidade.relacao,saldomenos.unidade=unidade.unidade");
            aplicar("saldomenos", "-", "qtde*saldomenos.icms", d);
        }
        exec("drop temporary table if exists " + w);
    }
    void contarMateriaPrima(const QString& itens, const Destino& d, const QString& limite,
                            const QString& filtro)
    {
        const QString data =
            limite.isEmpty() ? QString() : " and coalesce(data,'0000-00-00')<=" + ColocarAspas(limite);
        trabalho("saldomenos", "codigo,empresa,unidade",
                 "select codigo,empresa,unidade,sum(qtde) as qtde from " + itens +
                     " where (tipo=0 or tipo=1)" + data + filtro + " group by codigo,empresa,unidade");
        aplicar("saldomenos", "-", "qtde", d);
    }
    void largarTrabalho()
    {
        for (const char* t : {"saldoitens", "saldomais", "saldomenos", "saldoaplicar", "seriecontagem"})
            exec(QString("drop temporary table if exists ") + t);
    }

    void saldo(const QString& tabela, const QString& limite, const QString& filtro)
    {
        const Destino d{tabela, "saldotmp", true, true};
        status("Atualizando estoque");
        exec("update " + tabela + " set saldotmp=0,saldohistorico=0");
        // The batch balances in scope start from zero and are rebuilt from the movements.
        exec("update validade v inner join " + tabela +
             " t on v.codigo=t.codigo and v.empresa=t.empresa set v.saldo=0");
        status("Contando Estoque Matéria prima");
        if (temLinhas("matprima"))
            contarMateriaPrima("matprima", d, limite, filtro);
        status("Contando Estoque Ordem de Serviço");
        if (temLinhas("osdet"))
            contarOrdensServico("osdet", d, limite, filtro);
        for (const QString& itens : {QString("vendadet"), QString("produtos")}) {
            status("Contando Estoque [" + itens + "]");
            if (temLinhas(itens))
                contarItens(itens, itens == "produtos", d, limite, filtro);
        }
        status("Contando Reserva");
        // A work copy of some products gets its rows' reserved quantities here, as the recount of
        // one product writes the copy's back to the product; the stock table's own are rebuilt by
        // RecalcularReservas once the count is over (it works on the stock table). A reservation's
        // items count while it is open: it has an end date not before its own date. An item in a
        // related unit counts the product's units it holds.
        if (tabela.compare("estoque", Qt::CaseInsensitive) != 0 && temColuna(tabela, "reservado"))
            exec("update " + tabela +
                 " t set t.reservado=(select coalesce(sum(i.qtde*if(i.qtderelacionada is null or "
                 "i.qtderelacionada=0,1,i.qtderelacionada)),0) from vendadet i where "
                 "i.codigo=t.codigo and i.empresa=t.empresa and i.tipo='H' and exists (select 1 from venda h "
                 "where h.empresa=i.empresa and h.numero=i.numero and h.pedidofim is not null and "
                 "h.pedidofim>=h.data))");
        status("Finalizando contagem");
        // The history plus the movements, in one pass over the products (a product with two
        // history rows takes the first). A product created after the history was taken has no
        // history row: its balance is the net of its movements. A service keeps no stock.
        const QString balanco = "if(h.codigo is null,t.saldotmp,h.saldo+t.saldotmp)";
        exec("update " + tabela +
             " t left join saldohst h on t.codigo=h.codigo and t.empresa=h.empresa "
             "set t.saldohistorico=if(h.codigo is null,0,h.saldo),t.saldo=" +
             (temColuna(tabela, "tipoproduto") ? "if(t.tipoproduto='Serviço',0," + balanco + ")" : balanco));
        largarTrabalho();
    }

    void historico()
    {
        status("Criando histórico");
        exec("delete from saldohst");
        // The history balance is the net of the archived movements alone: it starts from zero.
        exec("insert into saldohst (recno,codigo,descricao,empresa,unidade,saldo) "
             "select recno,codigo,descricao,empresa,unidade,0 from estoque");
        // The archived items meet their history row by unit too, as the live items meet the
        // product: an item in a related unit counts once, converted, and never also as it stands.
        const Destino h{"saldohst", "saldo", true, false};
        for (const QString& itens : {QString("dethst"), QString("prodthst")}) {
            status("Contando histórico [" + itens + "]");
            if (temLinhas(itens))
                contarItens(itens, itens == "prodthst", h, {}, {});
        }
        status("Contando histórico [matphst]");
        if (temLinhas("matphst"))
            contarMateriaPrima("matphst", {"saldohst", "saldo", false, false}, {}, {});
        status("Contando histórico Ordem de Serviço");
        if (temLinhas("osdethst"))
            contarOrdensServico("osdethst", h, {}, {});
        largarTrabalho();
        exec("update estoque set saldotmp=0");
    }

    // Lost items (items whose header is gone) are logged and deleted; serials in stock rebuilt.
    void antiga(ResultadoContagem& r)
    {
        status("Analisando registros fragmentados venda");
        if (temLinhas("produtos"))
            exec("update produtos set tipo='Z' where numero like 'OP%' and tipo='3'");
        if (temLinhas("matprima"))
            exec("update matprima set tipo='3' where numero like 'OR%' and tipo<>'3'");
        const std::pair<const char*, const char*> pares[] = {{"vendadet", "venda"},
                                                             {"dethst", "movihst"},
                                                             {"osdet", "os"},
                                                             {"osdethst", "oshst"},
                                                             {"matprima", "produtos"}};
        for (const auto& [itens, cabecalho] : pares) {
            const QString i = itens, h = cabecalho;
            // A header without a number goes whether or not any item is left.
            if (temLinhas(h))
                exec("delete from " + h + " where numero is null or numero=''");
            if (!temLinhas(i))
                continue;
            const bool porNumero = i != "matprima";
            const QString ligacao =
                porNumero ? "i.numero=h.numero and i.empresa=h.empresa" : "i.id_produto=h.recno";
            // Items by number: their headers are looked for once per number and company, read
            // from the items' (number, company) index one group at a time, and only the items of
            // a number without header are then read, in the table's order. A key compares as the
            // header lookup does (case, trailing blanks), so each of its items is lost exactly
            // when the key is; a null number or company never meets a header.
            const QString colunas = "select i.codigo,i.empresa,i.numero,i.qtde,i.precovenda from ";
            const ResultSet perdidos = c_.query(
                porNumero
                    ? colunas + "(select k.numero,k.empresa from (select distinct numero,empresa from " + i +
                          ") k where not exists (select 1 from " + h +
                          " h where k.numero=h.numero and k.empresa=h.empresa)) l straight_join " + i +
                          " i on i.numero<=>l.numero and i.empresa<=>l.empresa order by i.recno"
                    : colunas + i + " i where not exists (select 1 from " + h + " h where " + ligacao + ")");
            for (const auto& linha : perdidos.rows) {
                auto v = [&](size_t k) { return linha[k].value_or(QString()); };
                const QString empresa = v(1);
                r.fragmentos << "Cod:" + v(0) + (empresa.isEmpty() ? QString() : "  Empresa:" + empresa) +
                                    "   Numero:" + v(2) + "  Qtde:" + TextoGeral(v(3).toDouble()) +
                                    "  Valor Unitario:" + TextoFixo(v(4).toDouble(), 6, 15);
                ++r.perdidos;
            }
            if (!perdidos.rows.empty())
                exec("delete i from " + i + " i where not exists (select 1 from " + h + " h where " +
                     ligacao + ")");
        }
        // The products' empty flags take their defaults in one pass, writing only the products that
        // lack one: "F" for the ICMS flags, "000" for the situation of a taxed product, "S" for
        // active. Only an empty flag changes, so the taxed test reads the same before and after.
        const QString semF[] = {"CobrarIcms", "CobrarIcmsSN", "TributarApenasSaida",
                                "CobrarIcmsSubstituicao"};
        QStringList atribuicoes, faltas;
        for (const QString& coluna : semF) {
            const QString vazia = "(" + coluna + "='' or " + coluna + " is null)";
            atribuicoes << coluna + "=if(" + vazia + ",'F'," + coluna + ")";
            faltas << vazia;
        }
        const QString tributariaVazia = "(CobrarIcms='T' and (Tributaria='' or Tributaria is null))";
        atribuicoes << "Tributaria=if(" + tributariaVazia + ",'000',Tributaria)"
                    << "Ativo=if(Ativo is null or Ativo='','S',Ativo)";
        faltas << tributariaVazia << "(Ativo is null or Ativo='')";
        exec("update estoque set " + atribuicoes.join(',') + " where " + faltas.join(" or "));
        if (temLinhas("seriecp")) {
            // A serial is in stock exactly when it was entered more often than it was sold.
            trabalho(
                "seriecontagem", "empresa,codigo,codigobarra",
                "select empresa,codigobarra,codigo,max(numerocorreto) as numerocorreto,sum(n) as n from ("
                "select empresa,codigobarra,codigo,numero as numerocorreto,1 as n from seriecp union all "
                "select empresa,codigobarra,codigo,null,-1 from serievn) s group by "
                "empresa,codigobarra,codigo "
                "having sum(n)>0");
            exec("delete from serie");
            exec("insert into serie (empresa,codigo,codigobarra,numero) select "
                 "empresa,codigo,codigobarra,numerocorreto "
                 "from seriecontagem");
        }
    }

    Connection& c_;
    const StatusContagem& status_;
};

// Runs `trabalho` holding the recount lock, in one unit of work at READ COMMITTED.
template <typename Trabalho> ResultadoContagem ComTrava(Connection& c, Trabalho&& trabalho)
{
    ResultadoContagem r;
    c.connect();
    const TravaNomeada trava(c, AssuntoTravaContagem(), 0);
    if (!trava.obtida()) {
        r.ocupada = true;
        return r;
    }
    try {
        c.execute("set session transaction isolation level read committed");
        RunInTransaction(c, [&] { trabalho(r); });
        r.executada = true;
    } catch (const SqlError& e) {
        r.erro = e.message();
    }
    return r;
}

} // namespace

QString AssuntoTravaContagem()
{
    return QStringLiteral("contagem do estoque");
}

ResultadoContagem ContagemSaldo(Connection& conexao, const QString& tabela, const QString& dataLimite,
                                const QString& codigo, const QString& condicao, const StatusContagem& status)
{
    QString filtro;
    if (!codigo.isEmpty())
        filtro += " and Codigo=" + ColocarAspas(codigo);
    if (!condicao.isEmpty())
        filtro += " and " + condicao;
    const QString limite = dataLimite == "9999-12-30" ? QString() : dataLimite;
    return ComTrava(conexao,
                    [&](ResultadoContagem&) { Contagem(conexao, status).saldo(tabela, limite, filtro); });
}

ResultadoContagem ContagemRapida(Connection& conexao, bool contarHistorico, const StatusContagem& status)
{
    return ComTrava(conexao, [&](ResultadoContagem&) {
        Contagem k(conexao, status);
        if (contarHistorico)
            k.historico();
        k.saldo("estoque", {}, {});
    });
}

ResultadoContagem ContagemCompleta(Connection& conexao, bool contarHistorico, const StatusContagem& status)
{
    return ComTrava(conexao, [&](ResultadoContagem& r) {
        Contagem k(conexao, status);
        const bool historicoVazio = !k.temLinhas("saldohst");
        k.etapa();
        // The balance columns (saldo, saldotmp, saldohistorico) are not cleared here first: the
        // count below clears saldotmp and then writes all three on every product, and nothing in
        // between reads them; the products are locked from the defaults' pass on all the same.
        k.exec("update unidade set relacao=0 where relacao is null");
        k.exec("update unidade set unidade='' where unidade is null");
        k.etapa();
        AjustarDados(conexao, status);
        k.etapa();
        k.antiga(r);
        k.etapa();
        if (contarHistorico || historicoVazio)
            k.historico();
        k.etapa();
        k.saldo("estoque", {}, {});
        k.etapa();
    });
}

void AjustarDados(Connection& conexao, const StatusContagem& status)
{
    Contagem k(conexao, status);
    k.exec("update os set Tipo=0 where numero like 'OS%'");
    for (const char* t : {"seriecp", "serievn", "serie"})
        k.exec(QString("delete from ") + t + " where CodigoBarra='' or CodigoBarra is null");
    // The products' defaults and rounded prices in one pass (the prices touch every row anyway).
    // A single-table update assigns left to right: the rounding flag reads the production flag
    // before it is filled.
    k.exec("update estoque set Ativo=if(Ativo is null or Ativo='','S',Ativo),peso=ifnull(peso,0),"
           "indic_arredondamento=if(indic_producao is null,'T',indic_arredondamento),"
           "indic_producao=ifnull(indic_producao,'T'),precovenda=round(precovenda,6),"
           "precopromocao=round(precopromocao,6),precorevenda=round(precorevenda,6),"
           "precopromocaorevenda=round(precopromocaorevenda,6)");
    k.exec("update validade set Saldo=0");
    // The sale items take their header's kind (a returned or cancelled item keeps its own) and
    // date, and then the kind their number's prefix gives (sales, purchases, internal entries
    // and exits). Both are worked out at once, per item from its first header (the lowest
    // recno, as the headers' index leads), and only the items whose kind or date comes out
    // different are written, led by their list: an update over every item would lock each of
    // them for the rest of the recount, and an item written to its header's kind and then back
    // to its prefix's would be written twice for nothing. The list is read against a compact
    // copy of the headers, whose index holds all it needs: the header table's own index would
    // send every item's lookup on to the header row.
    // The header's kind, unless the item is returned or cancelled (or has no header, or no kind);
    // then the prefix's kind, unless the item is returned (a sale also when cancelled or a
    // customer's return). A null kind stays null. Written so that a kind is worked out at most
    // twice: the server evaluates every repetition of an expression anew.
    const auto peloPrefixo = [](const QString& numero, const QString& tipo) {
        const auto prefixo = [&](const char* inicio, const char* excluidos, const char* novo) {
            return QString(" when %1 like '%2%' then if(%3 not in (%4),'%5',%3)")
                .arg(numero, inicio, tipo, excluidos, novo);
        };
        return "case" + prefixo("VN", "'7','X','R'", "1") + prefixo("CP", "'R'", "2") +
               prefixo("EI", "'R'", "4") + prefixo("SI", "'R'", "5") + " else " + tipo + " end";
    };
    const QString tomaCabecalho = "h.recno is not null and i.tipo<>'R' and i.tipo<>'X'";
    const QString tipoFinal = peloPrefixo("i.numero", "if(" + tomaCabecalho + ",h.tipo,i.tipo)");
    const QString dataFinal = "if(h.recno is null,i.data,h.data)";
    // The copy of the headers also holds the kind an item that takes its header's kind ends with,
    // worked out once per header: an item's number equals its header's, so it has the same
    // prefix. Each item row is met once in a hashed join over the copy. The join's buffer is
    // held within the session's space for join buffers, which by default is far smaller than the
    // buffer asked for: the copy would be read again for every small batch of items (about a
    // hundred times here), so the space is raised with it for this statement.
    k.trabalho("cabecalhosacertar", "empresa,numero,recno,tipo,tipofinal,data",
               "select recno,empresa,numero,tipo," + peloPrefixo("numero", "tipo") +
                   " as tipofinal,data from venda");
    k.trabalho("itensacertar", "recno",
               "select i.recno from vendadet i left join cabecalhosacertar h on i.numero=h.numero and "
               "i.empresa=h.empresa where not (binary i.tipo <=> binary if(" +
                   tomaCabecalho + ",h.tipofinal," + tipoFinal + ")) or not (i.data <=> " + dataFinal + ")",
               "join_cache_level=4,join_buffer_size=67108864,join_buffer_space_limit=67108864");
    k.exec("update itensacertar a straight_join vendadet i on a.recno=i.recno left join venda h on "
           "i.numero=h.numero and i.empresa=h.empresa set i.tipo=" +
           tipoFinal + ",i.data=" + dataFinal);
    for (const char* t : {"itensacertar", "cabecalhosacertar"})
        k.exec(QString("drop temporary table if exists ") + t);
    for (const auto& [itens, cabecalho] :
         {std::pair{"dethst", "movihst"}, std::pair{"osdet", "os"}, std::pair{"osdethst", "oshst"}})
        if (k.temLinhas(itens))
            k.exec(QString("update ") + itens + " i inner join " + cabecalho +
                   " h on i.numero=h.numero and i.empresa=h.empresa set i.data=h.data");
    k.exec("update osdet set tipo=0 where numero like 'OS%' and tipo<>'R'");
    // Registry completion: every value the products use exists in its table.
    const std::pair<const char*, const char*> registros[] = {
        {"estoque.estoqueextra1", "extra1"}, {"estoque.estoqueextra2", "extra2"},
        {"estoque.estoqueextra3", "extra3"}, {"vendedor.tipo", "funcao"},
        {"estoque.grupo", "grupo"},          {"estoque.subgrupo", "subgrupo"},
        {"estoque.unidade", "unidade"}};
    for (const auto& [origem, destino] : registros) {
        const QString tabela = QString(origem).section('.', 0, 0), coluna = QString(origem).section('.', 1);
        if (!k.temLinhas(tabela) ||
            k.valor("select count(*) from information_schema.tables where table_schema="
                    "database() and table_name=" +
                    ColocarAspas(destino)) == "0")
            continue;
        k.exec("insert into " + QString(destino) + " (descricao) select distinct o." + coluna + " from " +
               tabela + " o where o." + coluna + "<>'' and o." + coluna + " is not null" +
               (tabela == "vendedor" ? " and locate('''',o." + coluna + ")=0" : QString()) +
               " and not exists (select 1 from " + destino + " d where d.descricao=o." + coluna + ")");
    }
    // The food edition keeps its kits' costs with the products' as well.
    if ((Settings().flag("producaoalteracustoestoque") || EstadoVariaveis().NomeModulo.contains("Tarvel")) &&
        k.temLinhas("kitprima"))
        k.exec("update kitprima inner join estoque on kitprima.empresabaixa=estoque.empresa and "
               "kitprima.codigo=estoque.codigo set kitprima.precocusto=kitprima.qtde*estoque.precocusto");
    k.exec("update contador set tef=0 where tef is null");

    // The counters: raised to the highest number stored, never lowered below one already drawn.
    struct Contador
    {
        const char* status;
        const char* tabelas; // live table, then its history table
        const char* tipo;
        const char* coluna;
        const char* colunaEmpresa;
    };
    const Contador contadores[] = {
        {"", "os", "3", "orcamento", "numeroorcamento"},
        {"Verificando numeração de Produção", "producao,prodhst", "3", "ProducaoOrcamento",
         "numeroproducaoorcamento"},
        {"Verificando numeração de Orçamento Cancelado", "os", "C", "OrcamentoCancelado", ""},
        {"Verificando numeração de Ordem de Serviço", "os,oshst", "0", "os", "NumeroOrdemServico"},
        {"Verificando numeração de Venda", "venda,movihst", "1", "venda", "numerovenda"},
        {"Verificando numeração de Compra", "venda,movihst", "2", "compra", "NumeroCompra"},
        {"Verificando numeração de Compra Consignada", "venda,movihst", "F", "CompraConsignada", ""},
        {"Verificando numeração de Entrada Interna", "venda,movihst", "4", "EntradaInterna",
         "NumeroEntradaInterna"},
        {"Verificando numeração de Pedido", "venda,movihst", "6", "Pedido", "NumeroPedido"},
        {"Verificando numeração de Devolução de Cliente", "venda,movihst", "7", "DevolucaoCliente",
         "NumeroDevolucaoCliente"},
        {"Verificando numeração de Devolução pro Fornecedor", "venda,movihst", "8", "DevolucaoFornecedor",
         "NumeroDevolucaoFornecedor"},
        {"Verificando numeração de Pedido de Compra", "venda,movihst", "9", "PedidoFornecedor",
         "NumeroPedidoFornecedor"},
        {"Verificando numeração de Consignação", "venda,movihst", "A", "VendaConsignada", ""},
        {"Verificando numeração de Devolução de Consignação", "venda,movihst", "B", "DevolucaoConsignacao",
         ""},
        {"Verificando numeração de Nota Fiscal Cancelada", "venda,movihst", "C", "VendaCancelada", ""},
        {"Verificando numeração de Pré-Pedido", "venda,movihst", "D", "PrePedido", ""},
        {"Verificando numeração de Expedição", "venda,movihst", "E", "Expedicao", ""},
        {"Verificando numeração de Saída Interna", "venda,movihst", "5", "SaidaInterna",
         "NumeroSaidaInterna"},
        {"Verificando numeração do Ordem de Produção", "producao,prodhst", "Z", "producao", ""},
    };
    const auto maior = [&](const QString& tabelas, const QString& tipo, const QString& empresa) {
        for (const QString& t : tabelas.split(',')) {
            if (!k.temLinhas(t))
                continue;
            const QString n =
                k.valor("select substring(numero,4,8) from " + t + " where Tipo=" + ColocarAspas(tipo) +
                        (empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(empresa)) +
                        " order by numero desc limit 1");
            if (!n.isEmpty())
                return n.toLongLong();
        }
        return qint64(-1);
    };
    const auto elevar = [&](const QString& tabela, const QString& coluna, qint64 n, const QString& onde) {
        if (n <= 0)
            return;
        k.exec("update " + tabela + " set " + coluna + "=greatest(coalesce(" + coluna + ",0)," +
               QString::number(n) + ")" + onde);
    };
    for (const Contador& ct : contadores) {
        if (*ct.status)
            k.status(ct.status);
        elevar("contador", ct.coluna, maior(ct.tabelas, ct.tipo, {}), {});
    }
    // The dental edition's quotes share the quote counter; its other records are the service
    // counter; the organizer's activities have their own.
    if (k.temLinhas("radiog")) {
        k.status("Verificando numeração do Dental");
        elevar("contador", "orcamento", maior("radiog", "1", {}), {});
        elevar(
            "contador", "Atendimento",
            k.valor("select substring(numero,4,8) from radiog where Tipo<>'1' order by numero desc limit 1")
                .toLongLong(),
            {});
    }
    if (k.temLinhas("atendcli"))
        elevar(
            "contador", "dolmex",
            k.valor("select substring(numero,4,8) from atendcli order by numero desc limit 0,1").toLongLong(),
            {});
    if (k.temLinhas("os"))
        elevar("contador", "dav",
               k.valor("select substring(numero,4,10) from os where numero like 'DAV%' and tipo='3' order by "
                       "numero "
                       "desc limit 1")
                   .toLongLong(),
               {});
    if (k.temLinhas("produtos"))
        k.exec("delete from produtos where Numero=''");
    if (k.temLinhas("matprima"))
        k.exec("delete from matprima where Numero=''");
    // The shop's option, read on the recount's own connection (the recount runs off the screen's).
    const bool fiscais =
        !(k.temLinhas("cfblob") &&
          k.valor("select status from cfblob where nome='naocontarnumeracaonfenfce'") == "T") &&
        k.temLinhas("danfe");
    const auto maiorNota = [&](const QString& modelo, const QString& empresa) {
        return k
            .valor("select max(cast(notafiscal as unsigned)) from danfe where (autorizacao='Autorizado' or "
                   "autorizacao='Pendente Autorização') and ambiente='Produção' and (" +
                   // The model is at characters 21-22 of the access key; an NF-e row may have none.
                   (modelo == "55" ? QString("danfe is null or danfe='' or ") : QString()) +
                   "substring(danfe,21,2)=" + ColocarAspas(modelo) + ")" +
                   (empresa.isEmpty() ? QString() : " and Empresa=" + ColocarAspas(empresa)))
            .toLongLong();
    };
    if (fiscais) {
        k.status("Verificando numeração de NFe");
        elevar("contador", "numnotafiscaleletronica", maiorNota("55", {}), {});
        k.status("Verificando numeração de NFCe");
        elevar("contador", "numnotafiscalconsumidoreletronica", maiorNota("65", {}), {});
    }
    k.status("Verificando numeração da empresa");
    const ResultSet empresas = conexao.query("select recno,descricao from empresa");
    for (const auto& linha : empresas.rows) {
        const QString recno = linha[0].value_or(QString()), empresa = linha[1].value_or(QString());
        k.status("Numeração da empresa: " + empresa);
        const QString onde = " where recno=" + ColocarAspas(recno);
        for (const Contador& ct : contadores)
            if (*ct.colunaEmpresa)
                elevar("empresa", ct.colunaEmpresa, maior(ct.tabelas, ct.tipo, empresa), onde);
        if (fiscais) {
            elevar("empresa", "numnotafiscaleletronica", maiorNota("55", empresa), onde);
            elevar("empresa", "numnotafiscalconsumidoreletronica", maiorNota("65", empresa), onde);
        }
    }
    if (k.temLinhas("atendcli")) {
        k.status("Ajustando Parlenk");
        // Each activity takes the sector of its responsible.
        if (k.temLinhas("vendedor"))
            k.exec(
                "update atendcli inner join vendedor on atendcli.responsavel=vendedor.apelido set "
                "atendcli.empresa=vendedor.setor,atendcli.setor=vendedor.setor where vendedor.setor is not "
                "null and vendedor.setor<>''");
        k.exec("update atendcli set inicio=prazoconclusao,previsaoconclusao=prazoconclusao where "
               "year(inicio)<1900");
        if (k.temLinhas("andamat")) {
            k.exec("update andamat inner join atendcli on andamat.numero=atendcli.numero set "
                   "andamat.checado='1'");
            k.exec("delete from andamat where checado is null or checado=''");
        }
    }
}

QString DuracaoContagem(qint64 milissegundos)
{
    return QTime(0, 0).addMSecs(int(milissegundos)).toString("HH:mm:ss");
}

void AvisarRegistrosPerdidos(int perdidos, const QString& duracao)
{
    if (perdidos <= 0)
        return;
    MostrarMensagem(
        NomeUsuario +
            ", foram detectados registros perdidos em seus arquivos, estes registros foram colocados "
            "no arquivo de Log, Qtde=" +
            QString::number(perdidos) + " !!! Duração da Contagem = " + duracao,
        "Atenção", "OK", {.cor = Amarelo});
}
