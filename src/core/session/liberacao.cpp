/*
 * Finds who may release a restricted action, checks the password or challenge answer typed, and
 * records the outcome. UsuariosLiberadores lists the candidates and LiberacaoDireta tells whether
 * the logged-in user can release without being asked; otherwise ConferirLiberacao checks what was
 * typed and TextoConferencia words its verdict. ConcluirLiberacao takes the outcome as a flag,
 * weighs the discount limit and writes the log. These steps do not call one another: the caller
 * runs them in order, and must check the answer against the same challenge the user was shown.
 */
#include "core/session/liberacao.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/login_password.h"
#include "core/session/sessao.h"
#include "core/text/avaliar_expressao.h"
#include "core/text/conversoes.h"

#include <QRandomGenerator>

QString& UsuarioLiberador = SessaoDoPrograma.sessao.UsuarioLiberador;

namespace {

// A user counts as active while the dismissal date is empty (or one of the placeholder dates
// before 1867 that old rows carry).
QString Ativo(const QString& prefixo = {})
{
    // The prefix goes before both column names, for joins that need the table's alias. The
    // brackets keep the or from reaching into the and conditions around it.
    return "(" + prefixo + "demissao is null or " + prefixo + "demissao<'1867-10-01')";
}

// Gives the first column in the query's order, without blanks or repeats. A query that cannot be
// opened gives an empty list.
QStringList Coluna(const QString& sql)
{
    QStringList r;
    Dataset q(ConexaoRede());
    if (!AbrirSql(q, ConexaoRede(), sql))
        return r;
    for (q.first(); !q.eof(); q.next()) {
        const QString v = q.field(0).asString();
        if (!v.isEmpty() && !r.contains(v))
            r << v;
    }
    return r;
}

} // namespace

// The supervisor case is tested first, so it wins over a preset text. A preset text offers the
// logged-in user alone, with no look at his rights; LiberacaoDireta makes up for that with
// PodeLiberar. Otherwise the list holds the active users whose right is marked T.
QStringList UsuariosLiberadores(const PedidoLiberacao& pedido)
{
    if (pedido.porSupervisor())
        return Coluna("select apelido from vendedor where tipousuario=" + ColocarAspas("SUPERVISOR") +
                      " and " + Ativo() + " order by apelido");
    if (!pedido.textoFixo.isEmpty())
        return {NomeUsuario};
    return Coluna(
        "select d.apelido from vensenblob v join vendedor d on d.id_vendedor=v.id_vendedor where v.nome=" +
        ColocarAspas(pedido.chave.toLower()) + " and v.status=" + ColocarAspas("T") + " and " + Ativo("d.") +
        " order by v.recno");
}

// Asks the database again with the conditions of the lists above, so a right withdrawn since the
// list was built no longer counts. The key supervisor, in any letter case, stands for a type of
// user and not for a row of vensenblob.
bool PodeLiberar(const QString& apelido, const QString& chave)
{
    if (apelido.trimmed().isEmpty())
        return false;
    if (chave.toLower() == "supervisor")
        return !PrimeiroCampoSql("select apelido from vendedor where apelido=" + ColocarAspas(apelido) +
                                     " and tipousuario=" + ColocarAspas("SUPERVISOR") + " and " + Ativo() +
                                     " limit 0,1",
                                 ConexaoRede())
                    .isEmpty();
    return !PrimeiroCampoSql(
                "select d.apelido from vensenblob v join vendedor d on d.id_vendedor=v.id_vendedor "
                "where d.apelido=" +
                    ColocarAspas(apelido) + " and v.nome=" + ColocarAspas(chave.toLower()) +
                    " and v.status=" + ColocarAspas("T") + " and " + Ativo("d.") + " limit 0,1",
                ConexaoRede())
                .isEmpty();
}

QString NumeroDesafio()
{
    // The first value fails the test on purpose, so at least one number is drawn.
    QString numero = "00000";
    // Of the draws, 732 is refused for its length and 40213 for its zero, while 48213 is kept.
    // About 59 in 100 pass, so the loop ends after a few turns.
    while (numero.size() != 5 || numero.contains(u'0'))
        numero = QString::number(QRandomGenerator::global()->bounded(99999));
    return numero;
}

// Works on the text of the formula: with challenge 48213, A is 4, B is 8 and C is 2, so AB+C
// becomes 48+2 and the answer is 50. Letters side by side thus form one number. Only capital
// letters are replaced.
QString RespostaDesafio(const QString& formula, const QString& desafio, int* erro)
{
    QString transformado = formula;
    const QString letras = "ABCDE";
    for (int k = 0; k < 5; ++k) {
        const QString digito = desafio.mid(k, 1);
        // A challenge of fewer than five digits leaves the remaining letters in the formula as
        // they are.
        if (digito.isEmpty())
            break;
        // Each letter stands for its digit of the challenge wherever the user's formula uses it.
        transformado.replace(letras[k], digito);
    }
    int codigo = 0;
    int posicao = 0;
    const double valor = AvaliarExpressao(transformado, codigo, posicao);
    if (erro)
        *erro = codigo;
    // An empty answer marks a formula that could not be worked out; erro, when given, carries the
    // code that tells why.
    if (codigo != 0)
        return {};
    // The value passes through its text into a whole number, so the answer expected from the user
    // has no decimal places.
    return InteiroParaTexto(TextoParaInteiro(TextoGeral(valor)));
}

// Stops at the first failure, and the verdict names that one. Blank fields are refused before the
// database is asked, and the right to release is looked at only after the password or answer has
// been accepted.
ConferenciaLiberacao ConferirLiberacao(const PedidoLiberacao& pedido, const QString& apelido,
                                       const QString& senha, const QString& desafio, bool motivoExigido,
                                       const QString& motivo)
{
    using C = ConferenciaLiberacao;
    if (motivoExigido && motivo.trimmed().isEmpty())
        return C::MotivoEmBranco;
    if (apelido.trimmed().isEmpty())
        return C::UsuarioEmBranco;
    if (senha.trimmed().isEmpty())
        return C::SenhaEmBranco;
    Dataset q(ConexaoRede());
    if (!LocalizarRegistro(q, ConexaoRede(), "vendedor", "Apelido", apelido,
                           "algoritimo,direitosenha,tipousuario"))
        return C::UsuarioIncorreto;
    // A user with a formula must answer the challenge and his password is not asked for; without a
    // formula the trimmed password is checked and the challenge plays no part.
    const QString formula = q.fieldByName("algoritimo").asString().trimmed();
    if (formula.isEmpty()) {
        if (!SenhaDoUsuario(senha.trimmed(), q.fieldByName("direitosenha").asString()))
            return C::SenhaIncorreta;
    } else {
        int erro = 0;
        const QString esperada = RespostaDesafio(formula, desafio, &erro);
        // Tested before the comparison, so a formula that cannot be worked out is not reported as
        // a wrong answer.
        if (erro != 0)
            return C::FormulaInvalida;
        // The answer is compared as typed.
        if (senha != esperada)
            return C::RespostaIncorreta;
    }
    // The row read above does not carry the dismissal date, so PodeLiberar is needed in both
    // branches to keep out users who have left.
    if (pedido.porSupervisor()) {
        if (q.fieldByName("tipousuario").asString().trimmed().toUpper() != "SUPERVISOR" ||
            !PodeLiberar(apelido, pedido.chave))
            return C::NaoSupervisor;
    } else if (!PodeLiberar(apelido, pedido.chave)) {
        return C::SemDireito;
    }
    return C::Liberado;
}

QString TextoConferencia(ConferenciaLiberacao resultado, const PedidoLiberacao& pedido)
{
    using C = ConferenciaLiberacao;
    // Success gives an empty text. The others begin with a comma, to be put after a name, and a
    // wrong password reads the same as a wrong answer.
    switch (resultado) {
    case C::Liberado:
        return {};
    case C::MotivoEmBranco:
        return ", tem que preencher o motivo !!!.";
    case C::UsuarioEmBranco:
        return ", usuário não pode ficar em branco !!! por favor verifique.";
    case C::SenhaEmBranco:
        return ", senha não pode ficar em Branco !!! por favor verifique.";
    case C::UsuarioIncorreto:
        return ", Usuário Incorreto !!! por favor verifique.";
    case C::SenhaIncorreta:
    case C::RespostaIncorreta:
        return ", senha incorreta !!! por favor verifique.";
    case C::NaoSupervisor:
        return ", este usuário não é supervisor, apenas este poderá liberar a função !!! por favor "
               "verifique.";
    case C::SemDireito:
        return ", este usuário não tem direito a liberar [" + pedido.titulo.trimmed() +
               "] !!! por favor verifique.";
    case C::FormulaInvalida:
        return ", a fórmula de liberação deste usuário está incorreta, fale com o supervisor !!!";
    }
    return {};
}

// A request that asks for a reason is never released directly, since the reason still has to be
// typed.
bool LiberacaoDireta(const PedidoLiberacao& pedido, const QStringList& liberadores)
{
    if (pedido.pedirMotivo || !liberadores.contains(NomeUsuario))
        return false;
    // With a preset text the box offers the logged-in user whatever his rights: he releases
    // at once only when he holds the right himself.
    return pedido.textoFixo.isEmpty() || PodeLiberar(NomeUsuario, pedido.chave);
}

bool RegistrarLiberacaoDireta(const PedidoLiberacao& pedido, const QString& titulo)
{
    GravarLog(titulo.trimmed(), pedido.detalhe + "\r\nUsuário Logado:" + NomeUsuario, NomeUsuario);
    return true;
}

// True only when the release stands. An accepted password can still end in false, when the
// discount asked for is above the releaser's own limit.
bool ConcluirLiberacao(const PedidoLiberacao& pedido, const QString& titulo, bool liberado,
                       const QString& liberador, bool motivoVisivel, const QString& motivo)
{
    if (!liberado) {
        GravarLog("Desconto Liberação",
                  "Foi feita Tentativa com Senha Errada de Liberação de desconto para:" + pedido.detalhe);
        return false;
    }
    // Stays empty when no reason was asked for, so the log gets no heading without a text.
    const QString justificativa = motivoVisivel ? "Justificativa:" + motivo + "\r\n" : QString();
    // The server writes the number with a point.
    const double limite = pedido.desconto > 0
                              ? PrimeiroCampoSql("select descontopercentual from vendedor where apelido=" +
                                                     ColocarAspas(liberador) + " limit 0,1",
                                                 ConexaoRede())
                                    .toDouble()
                              : 0;
    // A limit of zero counts as none set, and the release goes on to the general case below.
    if (pedido.desconto > 0 && limite > 0) {
        // Percentages worked out from money carry the binary remainder of the division (0,07 of
        // 0,70 is 10.000000000000002 %): the discount is weighed at the two places it is shown.
        if (Arredondar2(limite) >= Arredondar2(pedido.desconto)) {
            // A limit of 10 covers 10.000000000000002, since both round to 10.00; a discount of
            // 10.01 would be refused.
            GravarLog(titulo.trimmed(),
                      pedido.detalhe + "\r\n" + justificativa + "Usuário Logado:" + NomeUsuario, liberador);
            return true;
        }
        // The refused attempt is logged under the releaser's name before the message is shown.
        GravarLog("Desconto Liberação",
                  "Foi feita Tentativa Liberação de desconto para:" + pedido.detalhe +
                      ", valor de desconto no usuário insuficiente",
                  liberador);
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", Valor do desconto da senha do liberador insuficiente !!!", "Atenção",
                        "OK", o);
        return false;
    }
    UsuarioLiberador = liberador;
    GravarLog(titulo.trimmed(), pedido.detalhe + "\r\n" + justificativa + "Liberador:" + liberador);
    return true;
}
