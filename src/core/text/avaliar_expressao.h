#pragma once

#include <QString>

// The arithmetic formulas of prices and of the release challenge: numbers, + - * / ^, the
// factorial "!", brackets of three shapes ( [ { closed by any shape, implicit multiplication
// (2PI, 3X, (2)3) and the named functions PI ABS SQRT SQR LNG LOG EXP FACT SINH COSH TANH
// SECH CSCH COTH SIN COS TAN SEC CSC COT ASIN ACOS ATAN. A parser, never an interpreter of
// anything else: any other input ends with an error code.
//
// Blanks are ignored everywhere (also inside numbers: "1 2" is 12), letters may be small,
// and the decimal point is "." (a comma is refused).

// Error codes of an evaluation.
enum ErroExpressao {
    ExpressaoSemErro = 0,
    ExpressaoCaractereInvalido = 1,  // character not allowed
    ExpressaoInesperado = 2,         // unexpected character, or text left over
    ExpressaoFaltaFechar = 3,        // closing bracket missing
    ExpressaoNumeroInvalido = 4,     // malformed number
    ExpressaoFuncaoDesconhecida = 5, // a letter that starts no function name
    ExpressaoFatorialInvalido = 6,   // factorial of a negative or fractional number
    ExpressaoEstouro = 7,            // overflow
    ExpressaoForaDominio = 8,        // argument outside the function's domain
    ExpressaoDivisaoZero = 9,        // division by zero
    ExpressaoProfundaDemais = 10,    // brackets or signs nested too deep to evaluate
};

// The value of the formula; `erro` receives the code and `posicao` the position (from 1) where
// it was found, 0 without an error. With an error the value is 0.
double AvaliarExpressao(const QString& formula, int& erro, int& posicao);

// What an error code means, for the user.
QString TextoErroExpressao(int erro);
