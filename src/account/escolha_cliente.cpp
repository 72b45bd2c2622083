#include "account/escolha_cliente.h"

#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

namespace {

QString CampoEscolha(const ResultSet& r, const char* nome)
{
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return r.rows[0][i].value_or(QString());
    return {};
}

} // namespace

bool LerClienteDaConta(Connection& conexao, const QString& tabela, const QString& fantasia,
                       ClienteDaConta& saida)
{
    const QString t = tabela.compare("clipot", Qt::CaseInsensitive) == 0 ? "clipot" : "cliente";
    const ResultSet r =
        conexao.query("select * from " + t + " where fantasia=" + ColocarAspas(fantasia) + " limit 1");
    if (r.rows.empty())
        return false;
    saida.recno = CampoEscolha(r, "recno");
    saida.fantasia = CampoEscolha(r, "fantasia");
    saida.idCliente = CampoEscolha(r, "id_cliente");
    saida.codigo = CampoEscolha(r, "codigo");
    saida.apelido = CampoEscolha(r, "apelido");
    saida.foneComercial = CampoEscolha(r, "fonecomercial");
    saida.formaPagamento = CampoEscolha(r, "formapagamento");
    saida.vendedor = CampoEscolha(r, "vendedor");
    saida.preco = CampoEscolha(r, "preco");
    saida.atividade = CampoEscolha(r, "atividade");
    saida.vencimento = CampoEscolha(r, "vencimento");
    saida.tipocli = CampoEscolha(r, "tipocli");
    saida.nome = CampoEscolha(r, "nome");
    saida.enderecoComercial = CampoEscolha(r, "enderecocomercial");
    saida.complementoComercial = CampoEscolha(r, "complementocomercial");
    saida.cepComercial = CampoEscolha(r, "cepcomercial");
    saida.cidadeComercial = CampoEscolha(r, "cidadecomercial");
    saida.bairroComercial = CampoEscolha(r, "bairrocomercial");
    saida.assinatura = CampoEscolha(r, "assinatura");
    saida.foto = CampoEscolha(r, "foto");
    // A blob column comes one character a byte: the history is read back from its bytes.
    saida.historico = TextFromStoredBytes(CampoEscolha(r, "historico").toLatin1());
    saida.extra1 = CampoEscolha(r, "extra1");
    saida.extra2 = CampoEscolha(r, "extra2");
    saida.endereco = CampoEscolha(r, "endereco");
    saida.bairro = CampoEscolha(r, "bairro");
    saida.referencia = CampoEscolha(r, "referencia");
    saida.diasJuros = CampoEscolha(r, "diasjuros");
    saida.planoSaude = CampoEscolha(r, "planosaude");
    saida.limite = CampoEscolha(r, "limitecredito").toDouble();
    saida.diasBloqueio = CampoEscolha(r, "diasbloqueio").toInt();
    return true;
}

ClienteEscolhido EscolhidoDaConta(const ClienteDaConta& c, const QString& tabela,
                                  const QString& saldoDisponivel)
{
    ClienteEscolhido e;
    e.Fantasia = c.fantasia;
    (tabela == "clipot" ? e.IdClientePotencial : e.IdCliente) = c.idCliente;
    e.Codigo = c.codigo;
    e.Apelido = c.apelido;
    e.FoneComercial = c.foneComercial;
    e.FormaPagamento = c.formaPagamento;
    e.Vendedor = c.vendedor;
    e.Preco = c.preco;
    e.Atividade = c.atividade;
    e.Vencimento =
        c.vencimento.trimmed().isEmpty() ? QString() : c.vencimento.trimmed().rightJustified(2, '0');
    e.SaldoDisponivel = saldoDisponivel;
    return e;
}

AtrasoCliente ChecarAtrasoCliente(Connection& conexao, const QString& fantasia, int diasCliente, int diasLoja,
                                  const QDate& hoje)
{
    AtrasoCliente a;
    a.dias = diasCliente > 0 ? diasCliente : diasLoja;
    if (a.dias <= 0) {
        a.dias = 0;
        if (!conexao
                 .query("select recno from recpag where cliente=" + ColocarAspas(fantasia) +
                        " and tipo=" + ColocarAspas("8") + " limit 1")
                 .rows.empty())
            a.tipo = AtrasoCliente::FundosPerdidos;
        return a;
    }
    const QDate limite = hoje.addDays(-a.dias);
    if (!conexao
             .query("select recno from recpag where cliente=" + ColocarAspas(fantasia) +
                    " and (tipo=" + ColocarAspas("2") + " or tipo=" + ColocarAspas("8") +
                    ") and datavencimento<" + ColocarAspas(limite.toString("yyyy-MM-dd")) + " limit 1")
             .rows.empty())
        a.tipo = AtrasoCliente::Atraso;
    return a;
}

QString MensagemAtrasoCliente(const AtrasoCliente& a, const QString& nome, const QString& direitoLiberacao)
{
    if (a.tipo == AtrasoCliente::FundosPerdidos)
        return " [" + nome +
               "] com pendência Financeira em Fundos Perdidos . Será necessário entrar com a Senha do "
               "Supervisor "
               "ou desistir da Operação. Tecle (Enter) !!!";
    return " [" + nome + "] com pendência Financeira em aberto maior que a qtde de dias Suportavel que é = " +
           QString::number(a.dias) +
           (direitoLiberacao.toUpper() == "SUPERVISOR" ? ". Será necessário entrar com a Senha do Supervisor "
                                                         "ou desistir da Operação. Tecle (Enter) !!!"
                                                       : ". Será necessário entrar com a Senha de liberação "
                                                         "ou desistir da Operação. Tecle (Enter) !!!");
}

QString DetalheAtrasoCliente(const AtrasoCliente& a, const QString& nome)
{
    QString d = "Liberada Venda / Pedido para o Cliente(a) " + nome;
    if (a.tipo == AtrasoCliente::FundosPerdidos)
        d += " Fundos Perdidos !!!";
    return d;
}

bool LimiteEstourado(const QString& origem, double limite, double aberto)
{
    const QString o = origem.trimmed().toLower();
    return !o.isEmpty() && QStringLiteral("agenda,movimento,oficina,pet").contains(o) && limite > 0 &&
           qRound64(aberto * 100) > qRound64(limite * 100);
}

QString MensagemLimiteEstourado(const QString& nome)
{
    return " [" + nome +
           "] com Limite de crédito estourado !!! Para resolver execute de uma das formas abaixo:\n\n"
           " 1 - Aumente o Limite de Crédito do cliente.\n"
           " 2 - Efetive algum pagamento Pendente.\n"
           " 3 - Entre com senha de Supervisor no Pagamento para Liberar.\n"
           " 4 - Se a Venda for feita com forma de Pagamento Dinheiro ou uma Forma vista ou com dias para "
           "receber = zero, conforme consta na tabela de Forma de Pagamento !!! Tecle (Enter) !!!";
}
