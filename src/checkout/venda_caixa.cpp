/*
 * Checks and prepares what the cash desk writes about a sale: payment amounts and terms, header
 * numbers, the default customer, the salesperson and leftover grid rows. The functions do not call
 * each other; what they have in common is the database, split between the local connection
 * (checkout record, configuration) and the network one (payment forms, customers, salespeople,
 * movements). The checks that refuse a value show the message themselves, so the caller has just
 * the result to act on.
 */
#include "checkout/venda_caixa.h"

#include "checkout/consultas_caixa.h"

#include "core/db/machine_tables.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"

#include <utility>

bool PagamentoVindoBalcao(const QString& texto, QString& guardar)
{
    if (TextoParaValor(texto) < 0) {
        MostrarMensagem(ComUsuario(", não são permitidos valores negativos !!!"), "Alerta", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
    // Written before the question below, so a change the cashier declines also leaves the new text
    // here; it counts only when the function returns true.
    guardar = texto;
    static const QStringList sistemasCaixa = {"Balcão", "Pet", "Frente de Caixa", "Zefra", "Otica", "Beauty"};
    // Under any other system the text is kept as typed, a blank one included, and the checkout
    // record is not consulted.
    if (!sistemasCaixa.contains(EstadoVariaveis().SistemaAtivo))
        return true;
    if (guardar.trimmed().isEmpty())
        guardar = QStringLiteral("0,00");
    Connection* local = ConexaoCaixaLocal();
    if (ValorCaixa("select tipovenda from " + TabelaRegistroCaixa() + " limit 0,1", local) != "Balcão")
        return true;
    if (MostrarMensagem(
            "Se você alterar este campo o sistema recalculará todos os dados do Pagamento vindas do "
            "Balcão. Confirma ?",
            "Atenção !!!", "?", {.cor = Amarelo}) != "SIM")
        return false;
    // Clearing the type makes the question come once: the next amount no longer finds "Balcão" and
    // passes without asking.
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set tipovenda=''", local);
    return true;
}

bool VerificarPrazoFormaPagamento(const QString& forma, const QDate& vencimento, const QDate& hoje)
{
    if (forma == "DINHEIRO")
        return true;
    const QStringList f = LinhaCaixa(
        "select descricao,maxdias from formapag where Descricao=" + ColocarAspas(forma) + " limit 0,1",
        ConexaoCaixaRede());
    if (f.isEmpty())
        return true;
    // A term that is empty or not a number converts to 0, which means no limit. With a term of 30,
    // a due date 30 days ahead passes and one 31 days ahead is refused; a date already past gives
    // a negative count and passes.
    const int maximo = f.at(1).toInt();
    if (maximo <= 0 || !vencimento.isValid() || hoje.daysTo(vencimento) <= maximo)
        return true;
    MostrarMensagem("A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ " +
                        f.at(0) + "=" + f.at(1) + " dia(s) ] Impossível Continuar !!!",
                    "Atenção !!!", "OK");
    return false;
}

QString NumerarVendaCaixa(const QString& tipo, const QString& empresa, const QString& numeroAtual,
                          QString& numeroVenda)
{
    if (!numeroAtual.trimmed().isEmpty())
        return numeroAtual;
    struct Numeracao
    {
        const char* tipo;
        const char* contador;
        bool daVenda;
    };
    // Type "1" draws from "VN" and also sets `numeroVenda`; type "7" draws from "DV" and leaves
    // `numeroVenda` as it was. A type not listed here draws no number and gets an empty text.
    static const Numeracao numeracoes[] = {
        {"7", "DV", false}, {"E", "EX", false}, {"1", "VN", true}, {"0", "OS", true}, {"3", "OR", true},
    };
    for (const Numeracao& n : numeracoes)
        if (tipo == n.tipo) {
            QString numero;
            ProximoNumeroDocumento(empresa, n.contador, QStringLiteral("venda"), {}, numero);
            if (n.daVenda)
                numeroVenda = numero;
            return numero;
        }
    return {};
}

QString ClientePadraoCaixa()
{
    Connection* local = ConexaoCaixaLocal();
    const QString cliente =
        ValorCaixa("select CaixaCliente from " + NomeTabelaConfigGrl + " limit 0,1", local).trimmed();
    if (cliente.isEmpty() ||
        ExisteCaixa("select recno from cliente where fantasia=" + ColocarAspas(cliente) + " limit 0,1",
                    ConexaoCaixaRede()))
        return cliente;
    // Once cleared, the next call finds a blank name and returns early, so the warning is not
    // repeated for the same customer.
    ExecutarCaixa("update " + NomeTabelaConfigGrl + " set CaixaCliente=''", local);
    MostrarMensagem(
        ComUsuario(", o cliente padrão[" + cliente +
                   "] não está cadastrado verifique em utilitários / Config / Frente de Caixa e no "
                   "campo Cliente padrão selecione um cliente !!!"),
        "Atenção", "ERRO", {.cor = Vermelho, .tempo = 10});
    return {};
}

QString VendedorDoUsuario()
{
    // A user whose row is gone, or with no salespeople to look in, keeps the full name read at
    // login; the nickname stands only when that is blank too.
    QString nome = NomeCompletoUsuario.trimmed();
    try {
        const QStringList linha = LinhaCaixa(SqlUsuarioLogado("nome"), ConexaoCaixaRede());
        // A row found with a blank name replaces the full name as well, so the result is then the
        // nickname.
        if (!linha.isEmpty())
            nome = linha.front().trimmed();
    } catch (const SqlError&) {
    }
    return nome.isEmpty() ? NomeUsuario : nome;
}

void DescartarGradeVendaInacabada(const QString& empresa)
{
    // The table is reached through the network connection, so the machine code keeps this from
    // deleting the unfinished sales of other machines.
    ExecutarCaixa("delete from grademovimento where empresa=" + ColocarAspas(empresa) +
                      " and numero='' and maquina=" + ColocarAspas(CodigoMaquina),
                  ConexaoCaixaRede());
}
