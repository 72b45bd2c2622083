/*
 * Builds two lookup tables from motive number to Portuguese text, out of plain lists of strings
 * that carry their own number in front. One helper turns such a list into a hash, and the two
 * public functions hold the results in function-local statics, so a table is built on its first
 * use and later calls return a reference to the same object. The tables are kept apart because
 * number 9052 is in both with different words. A caller therefore picks the table first and then
 * looks the number up in it.
 */
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <QString>
#include <initializer_list>

namespace {

// The key is taken out of the text itself, so number and wording are written in one place.
// "9005-Campo numérico inválido" is stored under 9005 with its whole text, number and hyphen
// included, so a caller that shows it must not put the number in front again.
QHash<int, QString> motivosC6(std::initializer_list<const char*> textos)
{
    // The hash keeps no order, so the order of the texts in a list has no effect on a lookup. It
    // matters only when a number is repeated.
    QHash<int, QString> t;
    for (const char* texto : textos) {
        // The literals hold accented letters, so they are decoded as UTF-8. This source must stay
        // saved in that encoding, or the texts come out garbled while the keys, being plain
        // digits, still look right.
        const QString s = QString::fromUtf8(texto);
        // The key is exactly the first four characters. A text that does not begin with four
        // digits converts to 0, and several of them would share that key. A number repeated within
        // one list replaces the earlier text without notice, so a new entry needs a four-digit
        // number its own list does not have yet.
        t.insert(s.left(4).toInt(), s);
    }
    return t;
}

} // namespace

// The texts of the four-digit motives of bank 336 (and of bank 174, whose tables are word for word
// these): the rejections of an entry, then the list every rejected command shares.
const QHash<int, QString>& MotivosRejeicaoC6()
{
    // A long text is split over two or more adjacent literals, which the language joins into one,
    // as in 9017. The comma is what ends an entry: leave one out and two motives become a single
    // text under the first number, while the second number is lost from the table with no error at
    // compile time.
    static const QHash<int, QString> t = motivosC6(
        {"9000-Data vencimento menor que o prazo de aceitação do título",
         "9001-Sacado bloqueado por atraso",
         "9002-Registro opcional inválido",
         "9003-Cep sem praça de cobrança",
         "9004-Prazo insuficiente para cobrança do título",
         "9005-Campo numérico inválido",
         "9006-Campo texto inválido",
         "9007-Campo tipo data inválido",
         "9008-Caractere inválido",
         "9009-Cpf/Cnpj do sacado e emitente devem ser diferentes",
         "9010-Data vencimento menor que a data de emissão",
         "9011-Data emissão maior que a data atual",
         "9012-Uf sacado inválido",
         "9013-Uf emitente inválido",
         "9014-Campo obrigatório não preenchido",
         "9015-Cpf do sacado inválido",
         "9016-Cnpj do sacado inválido",
         "9017-O nome do sacado enviado não confere com o nome do sacado cadastrado no sistema para este "
         "Cnpj/Cpf",
         "9018-Tipo do sacado inválido",
         "9019-O sacado está bloqueado",
         "9020-O endereço do sacado esta com o tamanho esta maior que o permitido",
         "9021-Digito do nosso numero inválido",
         "9022-Não existe faixa cadastrada para o banco e a conta",
         "9023-O nosso numero esta fora da faixa cadastrada para o cedente",
         "9052-Data de desconto 2 inválida",
         "9081-Prazo insuficiente para cobrança do título neste Cep",
         "9084-Seu número do registro opcional diferente da linha do registro do título",
         "9085-Data de vencimento do registro opcional diferente da linha do registro do título",
         "9086-Valor do título no vencimento do registro opcional diferente da linha do registro do título",
         "9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrnaça "
         "direta. acao: confira a carteira e a conta cobrança que está sendo enviada/atribuida ao título",
         "9089-Código cmc7 invalido",
         "9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta",
         "9091-Cep do sacado não pertence ao estado da federação (Uf) informado",
         "9092-Tipo de multa inválido",
         "9093-Registro opcional de emitente inválido",
         "9097-O campo Nosso Número não foi informado ou não foi possivel identificar o titulo",
         "9098-Foi encontrado mais de um título para esse nosso número",
         "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente",
         "9100-Título possui registro opcional de emitente e a sua configuração não permite envio de "
         "títulos de terceiros",
         "9101-Título possui emitente, porém seus dados não foram informados",
         "9103-Ja existe titulo em aberto cadastrado para este cedente/seu numero/data vencimento/valor e "
         "emitente",
         "9104-Impedido pela legislação vigente",
         "9106-Nosso numero nao informado",
         "9230-Valor desconto 2 inválido",
         "9232-Sacado pertence a empresa do grupo (coligada)",
         "9233-Por solicitação da diretoria de crédito/comercial",
         "9234-Inexistência de relação com o cedente",
         "9235-Outros",
         "9236-Recusado - Outros Motivos",
         "9240-Data multa menor que data de vencimento do título",
         "9250-Tipo de autorização para recebimento de valor divergente inválido",
         "9251-Indicativo Tipo de valor ou percentual inválido",
         "9252-Quantidade de pagamento parcial inválido",
         "9254-Mínimo não aceito para o título",
         "9255-Máximo não aceito para o título",
         "9258-Data de desconto 3 inválida",
         "9259-Valor desconto 3 inválido",
         "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual",
         "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31",
         "9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o "
         "tipo aceita qualquer valor com range mínimo e máximo  preenchido",
         "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a "
         "2",
         "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual "
         "a 3",
         "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor "
         "divergente igual a 4",
         "9266-Valor não permitido para tipo de título fatura de cartão de crédito",
         "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de "
         "cartão de crédito",
         "9999-Cep do sacado inválido"});
    // The reference stays valid until the program ends, because the hash is static, so it can be
    // kept without a copy. It is const, since the callers share the one object.
    return t;
}

// Holds the motives that do not depend on the title being a new entry. Its 9052 speaks of the
// discount date, while the 9052 of MotivosRejeicaoC6 speaks of the second discount's date, so
// merging the two lists would lose one of the texts. A number found in just one of them, such as
// 9024 here, has to be looked up in that one.
const QHash<int, QString>& MotivosGeraisC6()
{
    // The language guarantees that a local static is initialised once, even when two threads make
    // the first call together, so no lock is needed around the building of the table.
    static const QHash<int, QString> t =
        motivosC6({"9024-Identificação do título inválida",
                   "9025-Ocorrência não permitida pois o título esta baixado",
                   "9026-Ocorrência não permitida pois o título esta liquidado",
                   "9027-Ocorrência não permitida pois o título esta em protesto",
                   "9028-Não é permitida alteração de vencimento para carteira de desconto",
                   "9029-Situação do título inválida",
                   "9030-Não foi possível conceder o abatimento",
                   "9031-Não existe abatimento a ser cancelado",
                   "9032-Não foi possível prorrogar a data de vencimento do título",
                   "9033-Evento não permitido para situação do título",
                   "9034-Evento não permitido para cheques",
                   "9035-O código do registro esta diferente de 1",
                   "9036-Agência inválida",
                   "9037-Número da Conta Corrente para depósito Inválido",
                   "9038-O Cnpj do cedente passado para o arquivo não confere com o Cnpj do cedente "
                   "cadastrado para o arquivo",
                   "9040-Cnpj do cedente não encontrado no cadastro",
                   "9041-Tipo do emitente inválido",
                   "9042-Cnpj do emitente inválido",
                   "9045-Campo nosso numero deve ter um valor de, no máximo , 10 digitos quando a carteira "
                   "de cobrança não é direta",
                   "9046-No campo nosso número a identificação do título esta inválida",
                   "9047-Banco e conta de cobrança direta não informados",
                   "9049-Campo aceite enviado com valor nulo ou inválido",
                   "9050-Data de emisão inválida",
                   "9051-Data de vencimento inválida",
                   "9052-Data de desconto inválida",
                   "9053-Especie de titulo invalida",
                   "9054-Especie de titulo não encontrada",
                   "9055-Valor de título inválido",
                   "9056-Prazo de cartorio invalido",
                   "9057-Valor de abatimento inválido",
                   "9058-Valor de desconto inválido",
                   "9059-Código de ocorrência inválida ou inexistente",
                   "9060-Tipo de mora inválido",
                   "9062-Valor de juros ao dia inválido",
                   "9063-A data de juros mora é anterior à data de vencimento. Favor verificar estes campos",
                   "9064-A data de juros mora inválida",
                   "9065-Número da sequência diferente do esperado",
                   "9066-Número de sequencia inválido",
                   "9067-Registro inválido",
                   "9068-Cpf do emitente inválido",
                   "9070-Nome do emitente inválido",
                   "9071-Endereço do emitente inválido",
                   "9072-Cidade do emitente inválida",
                   "9073-Cep do emitente inválido",
                   "9074-Este contrato não está cadastrado para o cedente",
                   "9075-Não é permitida a entrada de títulos vencidos",
                   "9078-Não existe endereço, uf e cidade para o título",
                   "9079-Nosso número inválido",
                   "9083-O cedente não pode enviar esse tipo de título com esta carteira",
                   "9107-Tamanho máximo do nosso número para cobrança direta é 10 posições + digito(layout "
                   "padrao matera/bradesco)",
                   "9224-Carteira do Tipo G não pode inserir titulos"});
    return t;
}
